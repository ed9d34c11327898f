/*
 * Plays clips through AudioSource on a backend that makes no sound but records each request, and
 * moves time forward by running engine frames. The tests check two things: what the source reports
 * through isPlaying as frames pass, and which requests reached the recorder. The AudioTest fixture
 * resets the engine and installs an empty recorder before each test, so request counts start at
 * zero.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "audio/AudioTestSupport.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace {

using audiotest::AudioTest;
using Kind = engine::NullAudioBackend::Request::Kind;

class AudioSourceTest : public AudioTest {
protected:
    // The engine owns the component, and the reference stays valid until its object is destroyed
    // or the engine is reset in TearDown.
    engine::AudioSource& NewSource() {
        return engine::GameObject::Create("player").AddComponent<engine::AudioSource>();
    }
};

TEST_F(AudioSourceTest, LoadsGeneratedClipsByResourcePath) {
    const auto clip = engine::Audio::LoadClip("Sound/Merge1");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "Merge1");
    // The tolerance leaves room for a length that is not exactly 0.45 s in whole samples.
    EXPECT_NEAR(clip->length(), 0.45f, 0.01f);
    EXPECT_EQ(engine::Audio::LoadClip("Sound/NoSuchClip"), nullptr);
}

TEST_F(AudioSourceTest, BrokenClipFileIsLoggedAndGivesNoClip) {
    const auto dir = std::filesystem::temp_directory_path() / "cubelane-audio-broken";
    std::filesystem::create_directories(dir / "Sound");
    // The text begins like a WAV file but has no valid header after that, so the file is found and
    // then fails to decode.
    std::ofstream(dir / "Sound" / "Broken.wav") << "RIFF-not-really";
    const auto oldRoot = engine::Resources::Root();
    engine::Resources::SetRoot(dir);
    engine::LogCapture log;
    EXPECT_EQ(engine::Audio::LoadClip("Sound/Broken"), nullptr);
    // The root is put back before the last check, so later tests find the real clips again.
    engine::Resources::SetRoot(oldRoot);
    std::filesystem::remove_all(dir);
    EXPECT_TRUE(log.HasPrefix(engine::LogLevel::Error, "audio clip unreadable: "));
}

TEST_F(AudioSourceTest, OneShotClipStopsPlayingAfterItsLength) {
    auto& source = NewSource();
    source.SetClip(engine::Audio::LoadClip("Sound/Merge1"));
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    // The clip lasts 0.45 s, so it is still playing after 0.3 s and over after 0.6 s.
    RunSeconds(0.3f);
    EXPECT_TRUE(source.isPlaying());
    RunSeconds(0.3f);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, LoopingClipPlaysOnUntilStopped) {
    auto& source = NewSource();
    source.SetClip(engine::Audio::LoadClip("Sound/Click"));
    source.SetLoop(true);
    source.Play();
    RunSeconds(1.0f);
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    EXPECT_FALSE(source.isPlaying());

    // Only the Play and the Stop are recorded; repeats of the loop add no requests.
    ASSERT_EQ(Recorder().Requests().size(), 2u);
    const auto& play = Recorder().Requests()[0];
    EXPECT_EQ(play.kind, Kind::Play);
    EXPECT_EQ(play.clip, "Click");
    EXPECT_TRUE(play.loop);
    EXPECT_EQ(Recorder().Requests()[1].kind, Kind::Stop);
}

TEST_F(AudioSourceTest, PauseKeepsThePlaceInTheClip) {
    auto& source = NewSource();
    source.SetClip(engine::Audio::LoadClip("Sound/Merge1"));  // 0.45 s
    source.Play();
    RunSeconds(0.3f);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    // The whole second of pause must not count. 0.15 s of the clip remain, so the 0.25 s after
    // UnPause end it; a clip restarted from the beginning would still be playing then.
    RunSeconds(1.0f);
    source.UnPause();
    EXPECT_TRUE(source.isPlaying());
    RunSeconds(0.25f);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, OneShotsAreRecordedWithTheirScaleAndLeaveIsPlayingAlone) {
    auto& source = NewSource();
    source.PlayOneShot(engine::Audio::LoadClip("Sound/Bomb"), 0.5f);
    // A null clip is ignored and leaves no request, so the last one recorded is still Bomb with
    // its scale of 0.5.
    source.PlayOneShot(nullptr, 1.0f);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(Recorder().PlayedClips(), std::vector<std::string>{"Bomb"});
    EXPECT_FLOAT_EQ(Recorder().Requests().back().volume, 0.5f);
}

TEST_F(AudioSourceTest, TemporaryPlayerGoesWhenItsClipEnds) {
    engine::AudioSource::PlayClipAtPoint(engine::Audio::LoadClip("Sound/Click"),
                                         engine::Vector3{1, 2, 3}, 0.7f);
    // One frame first, to show that the temporary object exists while the clip plays; 0.2 s more
    // outlast the clip, and the object is then gone.
    engine::Engine::Instance().Frame(audiotest::kFrame);
    EXPECT_NE(engine::GameObject::Find("One shot audio"), nullptr);
    RunSeconds(0.2f);
    EXPECT_EQ(engine::GameObject::Find("One shot audio"), nullptr);
    EXPECT_EQ(Recorder().PlayedClips(), std::vector<std::string>{"Click"});
}

TEST_F(AudioSourceTest, PlayerSurvivesABackendChange) {
    auto& source = NewSource();
    source.SetClip(engine::Audio::LoadClip("Sound/Click"));
    source.SetLoop(true);
    source.Play();
    // Installs a new, empty recorder in the middle of playback. The source stops but keeps its
    // clip, so Play works again, and the single "Click" below is the request made after the
    // change.
    engine::Audio::UseNullBackend();
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(Recorder().PlayedClips(), std::vector<std::string>{"Click"});
}

TEST_F(AudioSourceTest, RecorderKeepsOnlyTheLatestRequests) {
    auto& source = NewSource();
    const auto clip = engine::Audio::LoadClip("Sound/Click");
    // Ten requests more than the recorder holds, so its size must stay at the limit.
    for (size_t i = 0; i < engine::NullAudioBackend::kMaxRequests + 10; ++i) {
        source.PlayOneShot(clip, 1.0f);
    }
    EXPECT_EQ(Recorder().Requests().size(), engine::NullAudioBackend::kMaxRequests);
}

}  // namespace
