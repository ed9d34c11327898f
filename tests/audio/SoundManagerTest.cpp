/*
 * Drives SoundManager through its public calls and reads the outcome from the requests the audio
 * backend recorded, the preference store and the state of the audio sources. Requests add up over
 * a test, so the number of Play entries tells a restart from playback that simply went on, while
 * the load counter tells a cached clip from a fresh load. Switches and volumes are written either
 * through the manager or straight into the store, which shows what it reads back and what it
 * saves. Tests about lists, delays and loops move time on with RunSeconds.
 */
#include "framework/SoundManager.h"

#include <gtest/gtest.h>

#include "audio/AudioTestSupport.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"

namespace {

using engine::LogLevel;
using engine::PlayerPrefs;
using Kind = engine::NullAudioBackend::Request::Kind;
using Vyx::SoundManager;

constexpr const char* kBgm = "Sound/BGM";
constexpr const char* kMissing = "Sound/NoSuchClip";
// Built from kMissing, so the expected text follows the path if that changes. The prefix has to
// match the manager's message character for character.
const std::string kMissingLine = std::string("没有找到该音频资源，名称： ") + kMissing;

class SoundManagerTest : public audiotest::AudioTest {
protected:
    // PlayerPrefs is shared static state, so each test gets an empty store in its place. The tests
    // on defaults and on HasKey depend on the keys being absent at the start.
    void SetUp() override {
        AudioTest::SetUp();
        PlayerPrefs::Use(engine::PreferenceStore{});
    }

    // Asks for the instance on each call and keeps no reference, so a test can call ResetInstance
    // and carry on with the new manager.
    static SoundManager& Sound() { return SoundManager::Instance(); }

    // Counts over the whole test so far, not since the last call: one start followed by one
    // restart gives 2.
    static size_t Count(Kind kind) {
        size_t count = 0;
        for (const auto& request : Recorder().Requests()) {
            count += request.kind == kind ? 1 : 0;
        }
        return count;
    }
};

TEST_F(SoundManagerTest, WithNoStoredKeysEverythingIsOnAtFullVolume) {
    EXPECT_TRUE(Sound().CanPlayBackgroundSound());
    EXPECT_TRUE(Sound().CanPlayEffectSound());
    EXPECT_FLOAT_EQ(Sound().GetBackgroundSoundVolume(), 1.0f);
    EXPECT_FLOAT_EQ(Sound().GetEffectSoundVolume(), 1.0f);
    ASSERT_NE(Sound().mainAudioSource(), nullptr);
    // The loop source does not exist until a loop effect is played; the main source is there from
    // the start.
    EXPECT_EQ(Sound().loopAudioSource(), nullptr);
}

TEST_F(SoundManagerTest, OnlyAStoredOneMeansOn) {
    // 2 is neither of the values the manager writes itself. It reads as off, so the check is for
    // exactly 1 and not for any non-zero number.
    PlayerPrefs::SetInt(SoundManager::PlayerPrefs_Key_CanPlayBackgroundSound, 2);
    PlayerPrefs::SetInt(SoundManager::PlayerPrefs_Key_CanPlayEffectSound, 0);
    EXPECT_FALSE(Sound().CanPlayBackgroundSound());
    EXPECT_FALSE(Sound().CanPlayEffectSound());
}

TEST_F(SoundManagerTest, MusicSwitchStopsAtOnceAndRestartsFromTheStart) {
    Sound().PlayBackgroundSound(kBgm);
    EXPECT_TRUE(Sound().IsPlayingBackgroundSound());

    Sound().SetCanPlayBackgroundSound(false);
    EXPECT_FALSE(Sound().IsPlayingBackgroundSound());
    // The fallback of -1 differs from both 0 and 1, so a key that was never written fails the
    // check instead of passing as "off".
    EXPECT_EQ(PlayerPrefs::GetInt(SoundManager::PlayerPrefs_Key_CanPlayBackgroundSound, -1), 0);

    Sound().SetCanPlayBackgroundSound(true);
    EXPECT_TRUE(Sound().IsPlayingBackgroundSound());
    EXPECT_EQ(PlayerPrefs::GetInt(SoundManager::PlayerPrefs_Key_CanPlayBackgroundSound, -1), 1);
    // One Play comes from the first call and one from switching music back on. The track is
    // started anew from the remembered path, not resumed.
    EXPECT_EQ(Count(Kind::Play), 2u);
    EXPECT_TRUE(Recorder().Requests().back().loop);
    // Requests name a clip by the last part of its path, so "Sound/BGM" is recorded as "BGM".
    EXPECT_EQ(Recorder().Requests().back().clip, "BGM");
}

TEST_F(SoundManagerTest, EveryRequestForTheTrackStartsItAgain) {
    Sound().PlayBackgroundSound(kBgm);
    Sound().PlayBackgroundSound(kBgm);
    // The same path twice gives two Play requests but one load: playback restarts while the clip
    // comes from the cache.
    EXPECT_EQ(Count(Kind::Play), 2u);
    EXPECT_EQ(Recorder().loads(), 1);
}

TEST_F(SoundManagerTest, WithMusicOffTheTrackIsRememberedForLater) {
    Sound().SetCanPlayBackgroundSound(false);
    Sound().PlayBackgroundSound(kBgm);
    EXPECT_EQ(Count(Kind::Play), 0u);
    // The path is stored even though nothing was played, and switching music on needs no further
    // call to start it.
    EXPECT_EQ(Sound().curBackgroundSound(), kBgm);
    Sound().SetCanPlayBackgroundSound(true);
    EXPECT_TRUE(Sound().IsPlayingBackgroundSound());
}

TEST_F(SoundManagerTest, SwitchWithoutSavingLeavesTheStoredValue) {
    // The second argument decides whether the switch is written to the store. The effect call
    // below leaves it out and its 0 is saved, so saving is the default there.
    Sound().SetCanPlayBackgroundSound(false, false);
    EXPECT_FALSE(PlayerPrefs::HasKey(SoundManager::PlayerPrefs_Key_CanPlayBackgroundSound));
    Sound().SetCanPlayEffectSound(false);
    EXPECT_EQ(PlayerPrefs::GetInt(SoundManager::PlayerPrefs_Key_CanPlayEffectSound, -1), 0);
}

TEST_F(SoundManagerTest, ForceAndStopStoreTheSwitch) {
    // Stopping turns the stored switch off, not just the current track. The forced play turns it
    // on again first, which an ordinary play request does not do.
    Sound().StopBackgroundSound();
    EXPECT_FALSE(Sound().CanPlayBackgroundSound());
    Sound().PlayBackgroundSoundForce(kBgm);
    EXPECT_TRUE(Sound().CanPlayBackgroundSound());
    EXPECT_TRUE(Sound().IsPlayingBackgroundSound());
    // Turning the switch on and starting the track must add up to a single Play; a second one
    // would mean the track was started twice.
    EXPECT_EQ(Count(Kind::Play), 1u);
}

TEST_F(SoundManagerTest, StoredVolumeOfZeroIsReplacedByOneWhenTheTrackStarts) {
    // Here the key exists and holds 0, unlike the case with no key at all. Once the track starts,
    // both the getter and the source report 1, so silence has to come from the switch and not from
    // this volume.
    PlayerPrefs::SetFloat(SoundManager::PlayerPrefs_Key_BackgroundSoundVolume, 0.0f);
    Sound().PlayBackgroundSound(kBgm);
    EXPECT_FLOAT_EQ(Sound().GetBackgroundSoundVolume(), 1.0f);
    EXPECT_FLOAT_EQ(Sound().mainAudioSource()->volume(), 1.0f);
}

TEST_F(SoundManagerTest, StoredVolumeIsAppliedWhenTheTrackStarts) {
    PlayerPrefs::SetFloat(SoundManager::PlayerPrefs_Key_BackgroundSoundVolume, 0.4f);
    Sound().PlayBackgroundSound(kBgm);
    EXPECT_FLOAT_EQ(Sound().mainAudioSource()->volume(), 0.4f);
    // The request carries the volume it was made with, so the stored 0.4 must be on the source
    // before playback is requested.
    EXPECT_FLOAT_EQ(Recorder().Requests().back().volume, 0.4f);
}

TEST_F(SoundManagerTest, EffectVolumeLeavesOneShotsAlone) {
    Sound().SetEffectSoundVolume(0.25f);
    EXPECT_FLOAT_EQ(Sound().GetEffectSoundVolume(), 0.25f);
    // If the effect volume scaled one-shots, the request would show 0.8 * 0.25 = 0.2. It shows
    // 0.8, and the main source that music uses stays at 1.
    Sound().Play("Sound/Merge1", 0.8f);
    EXPECT_EQ(Recorder().Requests().back().kind, Kind::PlayOneShot);
    EXPECT_FLOAT_EQ(Recorder().Requests().back().volume, 0.8f);
    EXPECT_FLOAT_EQ(Sound().mainAudioSource()->volume(), 1.0f);
}

TEST_F(SoundManagerTest, ClipsAreLoadedOnceAndCachedByPath) {
    Sound().Play("Sound/Merge1", 1.0f);
    Sound().Play("Sound/Merge1", 1.0f);
    EXPECT_EQ(Recorder().loads(), 1);
    EXPECT_EQ(Recorder().PlayedClips(), (std::vector<std::string>{"Merge1", "Merge1"}));
    // Both calls must hand back the same clip object, so a lookup after a load finds the cached
    // one.
    EXPECT_EQ(Sound().GetAudioClip("Sound/Merge1"), Sound().LoadAudioClip("Sound/Merge1"));
}

TEST_F(SoundManagerTest, AddAudioClipKeepsTheFirstClipOfAKey) {
    // These clips are loaded through the engine directly, so "ui" is a free key and not a path. A
    // second add under the same key is ignored, and an unknown key gives null.
    const auto first = engine::Audio::LoadClip("Sound/Click");
    Sound().AddAudioClip("ui", first);
    Sound().AddAudioClip("ui", engine::Audio::LoadClip("Sound/Bomb"));
    EXPECT_EQ(Sound().GetAudioClip("ui"), first);
    EXPECT_EQ(Sound().GetAudioClip("none"), nullptr);
}

TEST_F(SoundManagerTest, MissingClipLogsEveryTimeAndPlaysNothing) {
    engine::LogCapture log;
    Sound().Play(kMissing, 1.0f);
    // A failed load is not remembered: the second request tries again and logs again, which makes
    // two errors.
    Sound().Play(kMissing, 1.0f);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(log.Has(LogLevel::Error, kMissingLine));
    EXPECT_TRUE(Recorder().PlayedClips().empty());
}

TEST_F(SoundManagerTest, MissingTrackLeavesTheMusicSilent) {
    engine::LogCapture log;
    Sound().PlayBackgroundSound(kMissing);
    EXPECT_FALSE(Sound().IsPlayingBackgroundSound());
    EXPECT_TRUE(log.Has(LogLevel::Error, kMissingLine));
}

TEST_F(SoundManagerTest, WithEffectsOffNothingIsLoadedOrLogged) {
    Sound().SetCanPlayEffectSound(false);
    engine::LogCapture log;
    // The missing path is the probe. If the clip were looked up before the switch was checked,
    // this call would log an error. The calls after it cover the overloads with a position and
    // with a list.
    Sound().Play(kMissing, 1.0f);
    Sound().Play("Sound/Merge1", 1.0f);
    Sound().Play("Sound/Merge1", engine::Vector3{}, 1.0f);
    Sound().Play(std::vector<std::string>{"Sound/Merge1"}, 1.0f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_EQ(Recorder().loads(), 0);
    EXPECT_TRUE(Recorder().PlayedClips().empty());
}

TEST_F(SoundManagerTest, ListPlaysOneAfterAnotherLaterOnesAtFullVolume) {
    Sound().Play(std::vector<std::string>{"Sound/Merge1", "Sound/Merge2", kMissing, "Sound/Merge3"},
                 0.5f);
    // Only the first clip starts within the call; the rest wait for the one before them to end.
    EXPECT_EQ(Recorder().PlayedClips(), std::vector<std::string>{"Merge1"});
    EXPECT_FLOAT_EQ(Recorder().Requests().back().volume, 0.5f);
    RunSeconds(0.5f);  // Merge1 lasts 0.45 s
    EXPECT_EQ(Recorder().PlayedClips(), (std::vector<std::string>{"Merge1", "Merge2"}));
    // The volume argument of 0.5 covers the first clip only, so Merge2 is requested at 1.
    EXPECT_FLOAT_EQ(Recorder().Requests().back().volume, 1.0f);
    RunSeconds(2.0f);  // the missing clip ends the list
    // Merge3 stands behind the missing clip and is not reached, hence two clips and not three.
    EXPECT_EQ(Recorder().PlayedClips().size(), 2u);
}

TEST_F(SoundManagerTest, DelayIsSkippedWhenTheServiceIsGone) {
    bool called = false;
    Sound().Delay(0.1f, [&called] { called = true; });
    // Drops the manager while the delayed call is still waiting. Running 0.3 s passes the 0.1 s
    // mark, so the callback had its chance to fire.
    SoundManager::ResetInstance();
    RunSeconds(0.3f);
    EXPECT_FALSE(called);

    // Repeats the delay with a live manager. Without this half, the check above would also pass if
    // delays did not work at all.
    Sound().Delay(0.1f, [&called] { called = true; });
    RunSeconds(0.2f);
    EXPECT_TRUE(called);
}

TEST_F(SoundManagerTest, LoopEffectPlaysOnItsOwnPlayerAtTheEffectVolume) {
    PlayerPrefs::SetFloat(SoundManager::PlayerPrefs_Key_EffectSoundVolume, 0.3f);
    Sound().PlayLoopEffectSound("Sound/Magent");
    ASSERT_NE(Sound().loopAudioSource(), nullptr);
    EXPECT_NE(Sound().loopAudioSource(), Sound().mainAudioSource());
    EXPECT_TRUE(Sound().loopAudioSource()->isPlaying());
    EXPECT_TRUE(Sound().loopAudioSource()->loop());
    // Unlike one-shots, the loop effect takes the stored effect volume.
    EXPECT_FLOAT_EQ(Sound().loopAudioSource()->volume(), 0.3f);
    RunSeconds(1.0f);
    EXPECT_TRUE(Sound().loopAudioSource()->isPlaying());
}

TEST_F(SoundManagerTest, SwitchingEffectsOffDropsTheLoopForGood) {
    Sound().PlayLoopEffectSound("Sound/Magent");
    Sound().SetCanPlayEffectSound(false);
    EXPECT_FALSE(Sound().loopAudioSource()->isPlaying());
    // The source object stays, but its clip and the remembered path are cleared. That is why
    // switching effects on again starts nothing, whereas music comes back from its remembered
    // track.
    EXPECT_EQ(Sound().loopAudioSource()->clip(), nullptr);
    EXPECT_FALSE(Sound().curLoopEffectSound().has_value());
    Sound().SetCanPlayEffectSound(true);
    EXPECT_FALSE(Sound().loopAudioSource()->isPlaying());
}

TEST_F(SoundManagerTest, StopAllEffectsSparesTheMusic) {
    Sound().PlayBackgroundSound(kBgm);
    Sound().PlayLoopEffectSound("Sound/Magent");
    Sound().StopAllEffectAudioSource();
    EXPECT_TRUE(Sound().IsPlayingBackgroundSound());
    EXPECT_FALSE(Sound().loopAudioSource()->isPlaying());
}

TEST_F(SoundManagerTest, PauseAndResumeAllKeepTheStoredSwitches) {
    Sound().PlayBackgroundSound(kBgm);
    Sound().PauseAllSound();
    EXPECT_FALSE(Sound().IsPlayingBackgroundSound());
    EXPECT_TRUE(Sound().CanPlayBackgroundSound());
    Sound().ResumeAllSound();
    EXPECT_TRUE(Sound().IsPlayingBackgroundSound());

    // Stopping turns the music switch off, and resuming respects that: only the pause made by
    // PauseAllSound is undone.
    Sound().StopBackgroundSound();
    Sound().ResumeAllSound();
    EXPECT_FALSE(Sound().IsPlayingBackgroundSound());
}

}  // namespace
