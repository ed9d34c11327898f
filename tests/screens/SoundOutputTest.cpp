// The windowed game's sounds reach the output: SDL's "disk" audio driver writes what the mixer
// plays to a file, so a machine without a sound device still hears the launch and the merge.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ScreenRun.h"

namespace {

namespace fs = std::filesystem;

/// The loudest 16-bit sample in a raw file of the mixer's output.
int Peak(const fs::path& raw) {
    std::ifstream in(raw, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int peak = 0;
    for (size_t at = 0; at + 1 < bytes.size(); at += 2) {
        const auto low = static_cast<std::uint8_t>(bytes[at]);
        const auto high = static_cast<std::uint8_t>(bytes[at + 1]);
        const auto sample = static_cast<std::int16_t>(low | high << 8);
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    return peak;
}

/// A game under way with the music off, so only effects are heard (`effects` 1 or 0): a 4 held,
/// a lone 4 straight ahead of it, so that one launch is followed by a merge.
std::string PrefsWithEffects(int effects) {
    return R"({"PlayerPrefs_Key_CanPlayBackgroundSound": 0, "PlayerPrefs_Key_CanPlayEffectSound": )" +
           std::to_string(effects) +
           R"(, "PlayerPrefs_Persist_Data_SaveData": "{\"isFirstLogin\": false, \"score\": 40, )"
           R"(\"bestScore\": 100, \"playerItemType\": 0, \"playerNumber\": 4, )"
           R"(\"curMatrixType\": 1, \"curNormalMaritxIndex\": 0, \"isGameOver\": false, )"
           R"(\"cubeMatrixData\": [{\"num\": 4, \"pos\": {\"x\": 0.0, \"y\": 1.0, \"z\": 1.0}, )"
           R"(\"rotation\": {\"x\": 0.0, \"y\": 0.0, \"z\": 0.0}}]}"})";
}

/// The launch into the 4 ahead, then the merge's sound and its leap.
constexpr const char* kLaunchAndMerge = "waitfor ready 6\nlaunch 0\nframes 40\n";

class SoundOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (screens::kUnderThreadSanitizer) {
            GTEST_SKIP() << screens::kThreadSanitizerSkip;
        }
    }

    /// Runs the game with the disk driver; the peak of what it wrote, or -1 without a window.
    int PeakOfRun(const std::string& prefs, const std::string& script = kLaunchAndMerge) {
        const fs::path raw = dir_.path() / "out.raw";
        screens::RunRequest request;
        request.name = "sound";
        request.script = script;
        request.prefs = prefs;
        request.screenshot = false;
        request.environment = "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + raw.string() + "' ";
        const screens::RunResult run = screens::RunGame(dir_.path(), request, {"9x16", 270, 480});
        if (run.NoWindow()) {
            return -1;
        }
        EXPECT_EQ(run.exitCode, 0) << run.log;
        EXPECT_EQ(run.log.find("no sound device"), std::string::npos) << run.log;
        EXPECT_TRUE(fs::exists(raw)) << run.log;
        return Peak(raw);
    }

    screens::ScratchDir dir_{"cubelane-sound"};
};

TEST_F(SoundOutputTest, LaunchAndMergeAreHeardAndSilentWithEffectsOff) {
    const int heard = PeakOfRun(PrefsWithEffects(1));
    if (heard < 0) {
        GTEST_SKIP() << "no GL window here";
    }
    EXPECT_GT(heard, 1000) << "the launch and the merge are heard";
    fs::remove_all(dir_.path() / "data");
    EXPECT_EQ(PeakOfRun(PrefsWithEffects(0)), 0) << "effects switched off stay silent";
}

TEST_F(SoundOutputTest, WindowButtonsClickOnlyWithEffectsOn) {
    // The settings window's switches carry the package's click; opening it makes no sound.
    const std::string script =
        "waitfor window MainWindow 6\nclick MainWindow/btnSetting\nwaitfor window SettingWindow 2\n"
        "click SettingWindow/btn_shock\nframes 20\n";
    const int heard = PeakOfRun(PrefsWithEffects(1), script);
    if (heard < 0) {
        GTEST_SKIP() << "no GL window here";
    }
    EXPECT_GT(heard, 1000) << "the click is heard";
    fs::remove_all(dir_.path() / "data");
    EXPECT_EQ(PeakOfRun(PrefsWithEffects(0), script), 0) << "effects off: the UI volume is 0";
}

TEST_F(SoundOutputTest, NoDeviceLeavesNoAudioLibraryNoiseOnStderr) {
    // The default driver order: on a machine without a sound device the warning is ours alone.
    screens::RunRequest request;
    request.name = "nodevice";
    request.script = "frames 2\n";
    request.screenshot = false;
    request.environment = "SDL_AUDIODRIVER= ";
    const screens::RunResult run = screens::RunGame(dir_.path(), request, {"9x16", 270, 480});
    if (run.NoWindow()) {
        GTEST_SKIP() << "no GL window here";
    }
    EXPECT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(run.log.find("ALSA lib"), std::string::npos) << run.log;
}

}  // namespace
