// The game brought up exactly as the binary brings it up (HeadlessGame, not a fixture): every
// hook, source, service and player that the layers below start-up read must be installed, so a
// capability never works only because a test wired it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/HeadlessGame.h"
#include "app/ScriptDriver.h"
#include "app/ScriptReader.h"
#include "engine/FolderLock.h"
#include "engine/PreferenceStore.h"
#include "engine/audio/Audio.h"
#include "game/boot/StartupServices.h"
#include "game/play/PlayHooks.h"
#include "gui/GComponent.h"
#include "gui/GRoot.h"
#include "tables/LocalizationCfg.h"
#include "ui/WinFty.h"
#include "ui/windows/WindowServices.h"

namespace cl::app {
namespace {

namespace fs = std::filesystem;

using Entry = std::pair<const char*, bool>;

/// The names of the entries that are not set.
std::vector<std::string> Unset(const std::vector<Entry>& entries) {
    // The result keeps the order of the input, and a fully wired game gives an empty list.
    std::vector<std::string> names;
    for (const auto& [name, set] : entries) {
        if (!set) {
            names.emplace_back(name);
        }
    }
    return names;
}

// Reads the live singleton at the moment of the call, so it has to run after the game is
// constructed. The list is kept by hand: a hook added to PlayHooks but not here can stay unset
// without failing the test.
std::vector<Entry> PlayHookEntries() {
    const Vyx::PlayHooks& h = Vyx::PlayHooks::Get();
    // The bool conversion tells whether something is installed and does not call it, so listing
    // the hooks has no side effects.
    return {{"statics", bool(h.statics)},
            {"gameDifficulty", bool(h.gameDifficulty)},
            {"propsGuide", bool(h.propsGuide)},
            {"reward128_256", bool(h.reward128_256)},
            {"checkShowCubeWindow", bool(h.checkShowCubeWindow)},
            {"openGameOverWindow", bool(h.openGameOverWindow)},
            {"openMaxCubeWindow", bool(h.openMaxCubeWindow)},
            {"isGuiding", bool(h.isGuiding)},
            {"setBannerVisible", bool(h.setBannerVisible)},
            {"showRestartAd", bool(h.showRestartAd)},
            {"readPointer", bool(h.readPointer)},
            {"isPointerOverUi", bool(h.isPointerOverUi)},
            {"hopSpeed", bool(h.hopSpeed)}};
}

// Works like PlayHookEntries, on the window services. Some names, such as statics and
// setBannerVisible, occur in more than one table, and each table is checked apart, so wiring one
// does not cover for another.
std::vector<Entry> WindowServiceEntries() {
    const Vyx::WindowServices& s = Vyx::WindowServices::Get();
    return {{"needLog", bool(s.needLog)},
            {"isLoadingReady", bool(s.isLoadingReady)},
            {"isIos", bool(s.isIos)},
            {"load2ShowBanner", bool(s.load2ShowBanner)},
            {"loadRewardAd", bool(s.loadRewardAd)},
            {"loadAd", bool(s.loadAd)},
            {"adPageShow", bool(s.adPageShow)},
            {"adPageClick", bool(s.adPageClick)},
            {"load2ShowRewardAd", bool(s.load2ShowRewardAd)},
            {"showAd", bool(s.showAd)},
            {"statics", bool(s.statics)},
            {"statics512", bool(s.statics512)},
            {"statics512Two", bool(s.statics512Two)},
            {"jump2GpMark", bool(s.jump2GpMark)},
            {"jump2Email", bool(s.jump2Email)},
            {"jump2PrivacyCenter", bool(s.jump2PrivacyCenter)},
            {"jump2TermsUseCenter", bool(s.jump2TermsUseCenter)},
            {"loadOpenAd", bool(s.loadOpenAd)},
            {"showOpenAd", bool(s.showOpenAd)},
            {"setBannerVisible", bool(s.setBannerVisible)},
            {"quitApp", bool(s.quitApp)},
            {"evaluateSwitch", bool(s.evaluateSwitch)},
            {"canPlayBackgroundSound", bool(s.canPlayBackgroundSound)},
            {"setCanPlayBackgroundSound", bool(s.setCanPlayBackgroundSound)},
            {"canPlayEffectSound", bool(s.canPlayEffectSound)},
            {"setCanPlayEffectSound", bool(s.setCanPlayEffectSound)}};
}

// Same check for the start-up services, taken from the set that Current() answers after the game
// came up. A service added to the struct needs an entry here to be covered.
std::vector<Entry> StartupServiceEntries() {
    const Vyx::StartupServices& s = Vyx::StartupServices::Current();
    return {{"configureDevice", bool(s.configureDevice)},
            {"canPlayEffectSound", bool(s.canPlayEffectSound)},
            {"setUiSoundVolume", bool(s.setUiSoundVolume)},
            {"onGameInit", bool(s.onGameInit)},
            {"crashAppId", bool(s.crashAppId)},
            {"initCrashReporter", bool(s.initCrashReporter)},
            {"debugLog", bool(s.debugLog)},
            {"registerFont", bool(s.registerFont)},
            {"addPackage", bool(s.addPackage)},
            {"loadOpenAd", bool(s.loadOpenAd)},
            {"enableTextOutline", bool(s.enableTextOutline)},
            {"openLoadingWindow", bool(s.openLoadingWindow)},
            {"setBannerVisible", bool(s.setBannerVisible)},
            {"loadBannerAd", bool(s.loadBannerAd)},
            {"playBgm", bool(s.playBgm)},
            {"openMainWindow", bool(s.openMainWindow)},
            {"initCubeMgr", bool(s.initCubeMgr)},
            {"statics512", bool(s.statics512)},
            {"onGameEnter", bool(s.onGameEnter)},
            {"showOpenAd", bool(s.showOpenAd)},
            {"initSceneMgr", bool(s.initSceneMgr)},
            {"initPhysicsMgr", bool(s.initPhysicsMgr)},
            {"loadRewardAd", bool(s.loadRewardAd)},
            {"isPopUpWindow", bool(s.isPopUpWindow)},
            {"hasPopUpWindow", bool(s.hasPopUpWindow)},
            {"propsGuide", bool(s.propsGuide)},
            {"setAutoSimulation", bool(s.setAutoSimulation)}};
}

// Names as the window factory knows them, and as the scripts write them before the slash of a
// path. A window missing from this list is not checked for registration.
constexpr const char* kWindows[] = {
    "LoadingWindow",     "LoadingTipWindow", "MainWindow",    "GameOverWindow", "SettingWindow",
    "SkinUnlockWindow",  "FreePropsWindow",  "CubeCreatedWindow", "MaxCubeWindow",
    "StartGameWindow",   "EvaluateWindow",   "TestWindow",    "GuideWindow"};

// In milliseconds, too large for 32 bits. It serves both as the clock's start and as the lower
// bound the dumped server time must reach.
constexpr std::int64_t kNetworkTime = 1766444400000;

// Prepares launch options and a private folder but does not build the game: the tests do that
// themselves, so they can first lock the folder or store preferences that start-up is to find.
class BringUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        // ctest runs the tests of this file side by side: a folder of each test's own.
        dir_ = fs::temp_directory_path() /
               (std::string("cubelane-bring-up-") +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
                std::to_string(getpid()));
        // Clears what an earlier run with the same test name and process id may have left, since
        // stored preferences would change how the game starts.
        fs::remove_all(dir_);
        // Creates dir_ as well as the data folder inside it, so it must come before the remote
        // config is written next to that folder.
        fs::create_directories(dir_ / "data");  // as the app prepares it
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before a game reads it. The 3 reappears as SkinConfig and skinId in the dumped record.
        std::ofstream(dir_ / "remote.json") << R"({"fun_switch":{"default_scene":3}})";
        options_.headless = true;
        options_.dataDir = dir_ / "data";
        options_.seed = 3;
        options_.remoteConfig = dir_ / "remote.json";
        options_.networkTimeMs = kNetworkTime;
        options_.logLevel = engine::LogLevel::Error;
    }
    // The game is a local of the test body, so it is already destroyed when its folder is removed
    // here.
    void TearDown() override { fs::remove_all(dir_); }

    /// Plays `script` on the game; the `dump` and `ui` lines it printed, parsed.
    static std::vector<nlohmann::json> Play(HeadlessGame& game, const std::string& script) {
        // The game is passed twice because the driver takes what it reads and what it controls as
        // separate arguments. A script that fails throws out of here and fails the test.
        std::ostringstream out;
        ScriptDriver(game, game, out).Run(ScriptReader::Parse(script, "test"));
        std::vector<nlohmann::json> lines;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);) {
            // Parsing throws on a line that is not JSON, so stray text in the script output fails
            // the test instead of being skipped.
            lines.push_back(nlohmann::json::parse(line));
        }
        return lines;
    }

    // Counts the clips on the null player's record whose name contains "Click". Null() must not be
    // null, so this works with a headless game only, and a test clears the record first to leave
    // out what start-up played.
    static long ClicksHeard() {
        const auto played = engine::Audio::Null()->PlayedClips();
        return std::count_if(played.begin(), played.end(), [](const std::string& clip) {
            return clip.find("Click") != std::string::npos;
        });
    }

    // The test's own root: remote.json lies directly in it, and the game's data folder below it.
    fs::path dir_;
    // Complete after SetUp; the game takes them in its constructor, so a test has to finish its
    // preparations before that.
    LaunchOptions options_;
};

TEST_F(BringUpTest, EveryHookSourceAndPlayerTheLowerLayersReadIsInstalled) {
    // Constructing the game does all the wiring. The checks below read global state, so they would
    // be meaningless before this line.
    HeadlessGame game(options_);
    // Comparing the missing names with an empty list, rather than testing one flag, makes a
    // failure print which entries are unset.
    EXPECT_EQ(Unset(PlayHookEntries()), std::vector<std::string>{});
    EXPECT_EQ(Unset(WindowServiceEntries()), std::vector<std::string>{});
    EXPECT_EQ(Unset(StartupServiceEntries()), std::vector<std::string>{});
    for (const char* window : kWindows) {
        EXPECT_TRUE(Vyx::WinFty::IsRegistered(window)) << window;
    }
    // An assertion that stops the test, because the next line dereferences the player.
    ASSERT_NE(engine::Audio::Null(), nullptr) << "headless plays on the recorder";
    // From here on the record holds just what the script causes, which the exact count at the end
    // relies on.
    engine::Audio::Null()->ClearRequests();

    // Sources are seen through what they change: the loading window the start-up opened, the
    // remote skin set, the network time, and the button sound of the settings window.
    const auto lines = Play(game,
                            "waitfor window LoadingWindow 1\n"
                            "waitfor window MainWindow 8\n"
                            "dump\n"
                            "click MainWindow/btnSetting\n"
                            "waitfor window SettingWindow 2\n"
                            "click SettingWindow/btn_shock\n");
    // Of these commands just dump prints, so one line is expected; the index into lines below
    // depends on it.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["record"]["SkinConfig"], 3) << "the remote default_scene";
    EXPECT_EQ(lines[0]["record"]["skinId"], 3);
    // A lower bound and not an equality, as frames have run and the clock may have moved on since
    // the start.
    EXPECT_GE(lines[0]["serverTime"].get<std::int64_t>(), kNetworkTime) << "the network clock";
    // The script clicks two buttons and one clip is expected: opening the settings from the main
    // window adds none to this count.
    EXPECT_EQ(ClicksHeard(), 1) << "the settings window's button sound";
}

/// The texts of the toasts showing on the UI root.
std::vector<std::string> ToastsShowing() {
    // Looks at the direct children of the root and recognises a toast by its shape: a visible
    // component with a text field named "text". Other components built that way would be listed
    // too, so callers compare the texts.
    std::vector<std::string> texts;
    for (const auto& child : gui::GRoot::inst().children()) {
        // Gives null for a child that is no component, and the next line then skips the lookup.
        const auto* toast = dynamic_cast<const gui::GComponent*>(child.get());
        gui::GObject* text = toast != nullptr ? toast->GetChild("text") : nullptr;
        if (text != nullptr && toast->visible() && text->asTextField() != nullptr) {
            texts.push_back(text->text());
        }
    }
    return texts;
}

// "Progress is NOT being saved" in the player's language.
std::string NotSavedText() {
    // Looked up in the table, so the tests call it after the game has run and not before.
    return Vyx::LocalizationCfg::GetValue(354);
}

// Without a title bar (a phone, the browser) the game itself must say that progress is lost.
TEST_F(BringUpTest, WithSavingOffTheMainWindowOpensWithAToastSayingSo) {
    // Takes the lock the preference store uses, before the game exists, and keeps the result in a
    // local for the whole test. Taken after the constructor, it would come too late to turn saving
    // off.
    const auto other =
        engine::FolderLock::Take(options_.dataDir, std::string(engine::PlayerPrefs::LOCK_FILE));
    ASSERT_TRUE(other.lock);  // stands for the copy that runs first
    HeadlessGame game(options_);
    // Without this the toast check could fail for the wrong reason, namely that saving was still
    // on.
    ASSERT_TRUE(engine::PlayerPrefs::Store().SavingOff());
    // The five extra frames give the main window time to put its toast on the root after it counts
    // as on screen.
    Play(game, "waitfor window MainWindow 8\nframes 5\n");
    const std::string notSaved = NotSavedText();
    // Either language will do, but the text must be one of these two: an empty or wrong table
    // entry would make the search below prove little.
    EXPECT_TRUE(notSaved == "Progress is NOT being saved" || notSaved == "本次游戏进度不会被保存")
        << notSaved;
    const auto toasts = ToastsShowing();
    // Exactly one, so a toast shown twice fails as well; the streamed size tells how many texts
    // were found in all.
    EXPECT_EQ(std::count(toasts.begin(), toasts.end(), notSaved), 1) << toasts.size();
}

// The counterpart of the test above with the folder left unlocked: it shows that the toast depends
// on saving being off and is not part of each start.
TEST_F(BringUpTest, WithSavingOnNoSuchToastIsShown) {
    HeadlessGame game(options_);
    ASSERT_FALSE(engine::PlayerPrefs::Store().SavingOff());
    Play(game, "waitfor window MainWindow 8\nframes 5\n");
    const auto toasts = ToastsShowing();
    EXPECT_EQ(std::count(toasts.begin(), toasts.end(), NotSavedText()), 0);
}

// The button sounds follow the effect-sound switch through the toolkit's UI volume: start-up
// takes the stored switch, and the switch silences or restores them from the next click on.
TEST_F(BringUpTest, ButtonSoundsFollowTheEffectSwitch) {
    // Must be written before the game is constructed, because start-up reads the stored switch and
    // sets the UI volume from it.
    std::ofstream(options_.dataDir / "prefs.json") << R"({"PlayerPrefs_Key_CanPlayEffectSound":0})";
    HeadlessGame game(options_);
    engine::Audio::Null()->ClearRequests();
    Play(game,
         "waitfor window MainWindow 8\n"
         "click MainWindow/btnSetting\n"
         "waitfor window SettingWindow 2\n"
         "click SettingWindow/btn_shock\n"
         "click SettingWindow/btn_music\n");
    // Two settings buttons are clicked, so the silence does not hang on one button that might have
    // no sound.
    EXPECT_EQ(ClicksHeard(), 0) << "stored off: silent from the start";
}

// The folder starts without preferences, so this also relies on effects being on by default:
// otherwise the first click on the switch would turn them on.
TEST_F(BringUpTest, SwitchingEffectsOffSilencesTheNextClick) {
    HeadlessGame game(options_);
    engine::Audio::Null()->ClearRequests();
    // The order matters: btn_sound turns the effects off, and btn_shock, heard in the first test
    // of this fixture, then shows whether that took hold.
    Play(game,
         "waitfor window MainWindow 8\n"
         "click MainWindow/btnSetting\n"
         "waitfor window SettingWindow 2\n"
         "click SettingWindow/btn_sound\n"
         "click SettingWindow/btn_shock\n");
    EXPECT_EQ(ClicksHeard(), 1) << "the switch's own click, then silence";
}

}  // namespace
}  // namespace cl::app
