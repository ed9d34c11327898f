/*
 * Checks the generated sound files by measuring their samples. Each clip in the table is loaded by
 * name and tested for format, length, loudness and, for one-shot effects, quiet ends. Further
 * tests look at the loop point of the music and at the rising pitch of the merge chimes. The last
 * one runs the generator itself as a separate program and looks at its exit codes and the files it
 * writes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Resources.h"
#include "engine/audio/WavFile.h"

namespace {

struct ClipCase {
    const char* name;
    float minSeconds;
    float maxSeconds;
    /// One-shot effects fade in and out; the music loops into its own start instead.
    bool oneShot = true;
};

// GoogleTest finds this by argument type and uses it to print the clip's name for a parameter,
// where it would otherwise dump raw bytes.
void PrintTo(const ClipCase& c, std::ostream* out) {
    *out << c.name;
}

// Uses EXPECT because fatal assertions can't be used in a function that returns a value. On
// failure the test is already marked as failed and goes on with an empty clip, so callers that
// touch single samples check the size first.
engine::WavFile Load(const std::string& name) {
    const auto file = engine::Resources::Find("Sound/" + name);
    EXPECT_TRUE(file.has_value()) << name << " was not generated";
    std::string error;
    auto wav = file ? engine::WavFile::Read(*file, &error) : std::nullopt;
    EXPECT_TRUE(wav.has_value()) << name << ": " << error;
    return wav.value_or(engine::WavFile{});
}

// Root mean square as a share of full scale, from 0 to 1: a steady level of 3277 gives about 0.1.
// An empty clip gives 0 instead of dividing by zero.
double Rms(const engine::WavFile& wav) {
    double sum = 0.0;
    for (const int16_t s : wav.samples) {
        sum += static_cast<double>(s) * s;
    }
    return wav.samples.empty() ? 0.0 : std::sqrt(sum / wav.samples.size()) / 32768.0;
}

/// Sign changes per second over the loudest part: a rough pitch.
double CrossingRate(const engine::WavFile& wav) {
    // Looks at the first tenth of a second, 4410 samples at 44100 Hz, or at the whole clip if it
    // is shorter.
    const size_t end = std::min(wav.samples.size(), static_cast<size_t>(wav.sampleRate / 10));
    int crossings = 0;
    for (size_t i = 1; i < end; ++i) {
        // Zero counts as positive, so a run of silence adds no crossings.
        crossings += (wav.samples[i - 1] < 0) != (wav.samples[i] < 0) ? 1 : 0;
    }
    // Scales the count to one second: 88 crossings in 4410 samples make 880, which is what a plain
    // 440 Hz tone gives with two crossings per period.
    return crossings * static_cast<double>(wav.sampleRate) / static_cast<double>(end);
}

class SoundClipTest : public ::testing::TestWithParam<ClipCase> {};

TEST_P(SoundClipTest, IsAudibleMonoPcmOfItsLength) {
    const engine::WavFile wav = Load(GetParam().name);
    EXPECT_EQ(wav.sampleRate, 44100);
    EXPECT_EQ(wav.channels, 1);
    EXPECT_EQ(wav.bitsPerSample, 16);
    EXPECT_GE(wav.length(), GetParam().minSeconds);
    EXPECT_LE(wav.length(), GetParam().maxSeconds);
    // About 655 on the 16-bit scale.
    EXPECT_GT(Rms(wav), 0.02) << "too quiet";
    int16_t peak = 0;
    for (const int16_t s : wav.samples) {
        peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(s)));
    }
    EXPECT_LT(peak, 32767) << "clipped";
}

TEST_P(SoundClipTest, OneShotsStartAndEndInSilence) {
    const engine::WavFile wav = Load(GetParam().name);
    // Fatal, because front() and back() are undefined on an empty clip.
    ASSERT_FALSE(wav.samples.empty());
    if (GetParam().oneShot) {
        // 64 is about 0.2 percent of full scale, small enough for the clip to start and stop
        // without a jump.
        EXPECT_LT(std::abs(wav.samples.front()), 64);
        EXPECT_LT(std::abs(wav.samples.back()), 64);
    }
}

// The last argument names each test after its clip, so a failure reads as BGM and not as an index.
// GoogleTest requires these names to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Clips, SoundClipTest,
    ::testing::Values(ClipCase{"BGM", 8.0f, 16.0f, false}, ClipCase{"ShotCube", 0.1f, 0.6f},
                      ClipCase{"ShotBomb", 0.1f, 0.6f}, ClipCase{"ShotMagent", 0.1f, 0.6f},
                      ClipCase{"Bomb", 0.5f, 2.0f}, ClipCase{"Magent", 0.3f, 1.5f},
                      ClipCase{"Merge1", 0.2f, 0.8f}, ClipCase{"Merge2", 0.2f, 0.8f},
                      ClipCase{"Merge3", 0.2f, 0.8f}, ClipCase{"Click", 0.02f, 0.2f},
                      ClipCase{"Reward", 0.4f, 2.0f}, ClipCase{"Unlock", 0.4f, 2.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SoundClipTest, BgmLoopJoinsItsStartWithoutAClick) {
    const engine::WavFile wav = Load("BGM");
    ASSERT_GT(wav.samples.size(), 2u);
    // The jump from the last sample back to the first must be no bigger than the steps
    // inside the track.
    double largestStep = 0.0;
    // Finds the biggest change between neighbouring samples, the measure for the jump at the loop
    // point.
    for (size_t i = 1; i < wav.samples.size(); ++i) {
        largestStep = std::max(largestStep, std::abs(double(wav.samples[i]) - wav.samples[i - 1]));
    }
    const double seam = std::abs(double(wav.samples.front()) - wav.samples.back());
    EXPECT_LE(seam, largestStep);
    // A second, absolute limit of about 655, since a track with one harsh step of its own would
    // let a large jump pass the first.
    EXPECT_LT(seam, 0.02 * 32768) << "audible click at the loop point";
    // The end is not silence padding: the music carries on across the seam.
    EXPECT_GT(std::abs(double(wav.samples.back())) + std::abs(double(wav.samples.front())), 0.0);
}

TEST(SoundClipTest, MergeChimesRiseFromOneToThree) {
    const double one = CrossingRate(Load("Merge1"));
    const double two = CrossingRate(Load("Merge2"));
    const double three = CrossingRate(Load("Merge3"));
    // The factor asks for a clear rise of more than a tenth: if the first chime measures 1000, the
    // second must exceed 1100.
    EXPECT_LT(one * 1.1, two);
    EXPECT_LT(two * 1.1, three);
}

TEST(SynthToolTest, UnknownClipNameFailsAndNamedClipIsWritten) {
    const auto dir = std::filesystem::temp_directory_path() / "cubelane-synth-test";
    // Clears an earlier run's output, so a Click.wav found below was written by this run.
    std::filesystem::remove_all(dir);
    const std::string tool = CUBELANE_SYNTH;
    // On POSIX systems the exit code sits in the second byte of the status, so exit code 2 arrives
    // as 512 and the shift brings it back.
    EXPECT_EQ(std::system((tool + " " + dir.string() + " NoSuchClip 2>/dev/null").c_str()) >> 8, 2);
    EXPECT_EQ(std::system((tool + " " + dir.string() + " Click").c_str()), 0);
    EXPECT_TRUE(engine::WavFile::Read(dir / "Click.wav").has_value());
    // Naming one clip must not generate the others.
    EXPECT_FALSE(std::filesystem::exists(dir / "BGM.wav"));
    std::filesystem::remove_all(dir);
}

}  // namespace
