/*
 * Covers the order of the start-up steps, physics switching around pop-up windows and the daily
 * reset. Start-up comes in stages: some steps run inside BringUp, others on the first frame, and
 * the rest only after loadingDone has been called. The window tests send events through
 * EventManager and keep the pop-up count by hand. The day tests feed in a clock value and call
 * InterverlCb directly, except for one that lets the timer do it.
 */
#include "game/boot/GameStart.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "framework/EventKey.h"
#include "framework/EventManager.h"
#include "framework/TimerManager.h"
#include "game/boot/Bootstrap.h"
#include "game/boot/SceneMgr.h"
#include "tests/boot/BootFixture.h"

namespace {

using ::testing::ElementsAre;
using Vyx::GameData;
using Vyx::GameStart;

class GameStartTest : public boottest::BootFixture {
protected:
    GameStart& BringUp() { return Vyx::Bootstrap::BringUpHeadless({dir_, 5489}); }

    /// Brings the game up and through the loading window to the running state.
    GameStart& Run() {
        GameStart& start = BringUp();
        // The first frame opens the loading window and so fills in loadingDone. The two frames
        // after the call let the remaining steps run.
        Frames(1);
        loadingDone();
        Frames(2);
        return start;
    }

    static void Open(const char* window) {
        Vyx::EventManager::TriggerEvent(Vyx::EventKey::OpenWindow, window);
    }
    static void Close(const char* window) {
        Vyx::EventManager::TriggerEvent(Vyx::EventKey::CloseWindow, window);
    }
};

TEST_F(GameStartTest, StartUpRunsItsStepsInOrder) {
    GameStart& start = BringUp();
    EXPECT_EQ(GameStart::Instance(), &start);
    EXPECT_THAT(calls, ElementsAre("device", "volume 1", "OnGameInit", "crash app-id"));

    calls.clear();
    Frames(1);
    EXPECT_THAT(
        calls,
        ElementsAre("font Font/Rubik-Medium Rubik-Medium", "font Font/ROBOTO-BOLD ROBOTO-BOLD",
                    "font Font/Rubik-Bold Rubik-Bold", "package Common", "LoadOpenAd", "outline",
                    "loading window", "banner off", "LoadAd banner"));
    EXPECT_EQ(start.gameData, &GameData::Instance());
    EXPECT_TRUE(start.asyncOperation.IsValid());

    calls.clear();
    Frames(30);  // nothing more until the loading window reports completion
    EXPECT_TRUE(calls.empty());

    // Other timers may already exist, so only the growth is checked: finishing the load adds
    // exactly one.
    const size_t timersBefore = Vyx::TimerManager::Instance().TimerCount();
    loadingDone();
    Frames(2);
    EXPECT_THAT(calls, ElementsAre("play Sound/BGM", "MainWindow", "CubeMgr.Init",
                                   "statics s_index", "OnGameEnter", "ShowOpenAd", "SceneMgr.Init",
                                   "PhysicsMgr.Init", "LoadRewardAd"));
    EXPECT_EQ(Vyx::TimerManager::Instance().TimerCount(), timersBefore + 1);
    ASSERT_NE(Vyx::SceneMgr::Instance(), nullptr);
    // The recording service still runs the default scene set-up, so a scene object really exists
    // here.
    EXPECT_EQ(Vyx::SceneMgr::Instance()->curScene->name(), "Scene/scene1");
}

TEST_F(GameStartTest, UiSoundIsMutedWhenEffectSoundIsOff) {
    // Has to be set before BringUp, which reads it while choosing the volume.
    effectSound = false;
    BringUp();
    EXPECT_THAT(calls, ::testing::Contains("volume 0"));
}

TEST_F(GameStartTest, LowMemoryOnlyWritesTheDebugLine) {
    BringUp();
    calls.clear();
    engine::Engine::Instance().NotifyLowMemory();
    EXPECT_THAT(calls, ElementsAre("debug SdkManager_Game--内存不够用"));
}

TEST_F(GameStartTest, PhysicsPausesWhilePopUpsAreOpen) {
    Run();
    Open("SettingWindow");
    // The count goes up after the open event and down before the close event, so a close sees the
    // pop-ups that remain. One is left after SkinWindow and physics stays off; none is left after
    // SettingWindow and it comes back on.
    ++openPopUps;
    Open("SkinWindow");
    ++openPopUps;
    EXPECT_FALSE(simulation);
    --openPopUps;
    Close("SkinWindow");
    EXPECT_FALSE(simulation);
    --openPopUps;
    Close("SettingWindow");
    EXPECT_TRUE(simulation);
}

TEST_F(GameStartTest, GuideWindowStopsPhysicsOnlyWhenThePropsGuideIsOne) {
    Run();
    // GuideWindow counts as a pop-up, yet opening it with the value 2 leaves physics running; with
    // 1 it stops.
    propsGuide = 2;
    Open("GuideWindow");
    EXPECT_TRUE(simulation);
    propsGuide = 1;
    Open("GuideWindow");
    EXPECT_FALSE(simulation);
}

TEST_F(GameStartTest, NonPopUpWindowsNeverChangePhysics) {
    Run();
    Open("MainWindow");
    EXPECT_TRUE(simulation);
    simulation = false;  // as if switched off elsewhere: a close with no pop-up left restores it
    Close("MainWindow");
    EXPECT_TRUE(simulation);

    simulation = true;
    // With one pop-up still counted, closing the main window must not switch physics on again.
    ++openPopUps;
    Open("SettingWindow");
    Close("MainWindow");
    EXPECT_FALSE(simulation);
}

TEST_F(GameStartTest, WindowEventsAreIgnoredAfterDestroy) {
    GameStart& start = Run();
    engine::Destroy(start.gameObject());
    // Lets the destruction go through before the event is sent. A handler still registered would
    // turn simulation off.
    Frames(1);
    Open("SettingWindow");
    EXPECT_TRUE(simulation);
}

class DayChangeTest : public GameStartTest {
protected:
    void SetUp() override {
        GameStartTest::SetUp();
        // The day boundary and the printed times expected below are in UTC. tzset makes the C
        // library take up the new zone, which stays set for later tests.
        setenv("TZ", "UTC", 1);
        tzset();
        GameData::SetNetworkClock([this]() -> std::optional<std::int64_t> {
            // Zero stands for "no network time" and is passed on as an empty optional.
            return now == 0 ? std::nullopt : std::optional(now);
        });
        logId = engine::Log::AddObserver(
            [this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
    }
    void TearDown() override {
        // The observer writes into this object's log, so it is removed before anything else is
        // torn down.
        engine::Log::RemoveObserver(logId);
        GameStartTest::TearDown();
    }
    /// Counts the daily resets through the one counter they clear.
    static int TodayPlays() { return GameData::Instance().TodayPlayTime(); }

    std::int64_t now = 0;
    std::vector<std::string> log;
    int logId = 0;
};

constexpr std::int64_t kDay1Noon = 1766404800000;  // 2025-12-22 12:00 UTC
// Time stamps are in milliseconds, so an hour is 3,600,000.
constexpr std::int64_t kHour = 3600 * 1000;

TEST_F(DayChangeTest, NoNetworkTimeSkipsTheTick) {
    GameStart& start = BringUp();
    start.InterverlCb();
    EXPECT_THAT(log, ::testing::Contains("vyx: 拿不到服务器时间！"));
    EXPECT_EQ(GameData::Instance().LastRecordTimeStamp(), 0);
}

TEST_F(DayChangeTest, FirstTickStoresTheTimeLaterDayResetsOnce) {
    GameStart& start = BringUp();
    GameData::Instance().SetTodayPlayTime(3);
    now = kDay1Noon;
    // With no earlier time stamp there is no day to compare with: the time is stored and the play
    // count of 3 survives.
    start.InterverlCb();
    EXPECT_EQ(GameData::Instance().LastRecordTimeStamp(), kDay1Noon);
    EXPECT_THAT(log, ::testing::Contains("vyx: 更新最近一次记录的时间戳"));
    EXPECT_EQ(TodayPlays(), 3);

    now += 6 * kHour;  // same day
    start.InterverlCb();
    EXPECT_EQ(TodayPlays(), 3);
    // The stored time moves on with each tick, from 12:00 to 18:00, which is why the message below
    // names 18:00.
    EXPECT_EQ(GameData::Instance().LastRecordTimeStamp(), now);

    log.clear();
    now = kDay1Noon + 13 * kHour;  // 01:00 next day
    // Only 7 hours lie between 18:00 and 01:00, so the reset follows the calendar date and not 24
    // elapsed hours.
    start.InterverlCb();
    EXPECT_EQ(TodayPlays(), 0);
    EXPECT_THAT(log, ElementsAre("vyx: 不是同一天，更新数据！ 服务器时间：2025-12-23 01:00:00, "
                                 "最近一次记录的时间：2025-12-22 18:00:00"));
    EXPECT_EQ(GameData::Instance().LastRecordTimeStamp(), now);

    GameData::Instance().SetTodayPlayTime(1);
    now += kHour;
    // The stored time now lies in the new day, so a play counted since the reset is kept.
    start.InterverlCb();
    EXPECT_EQ(TodayPlays(), 1);
}

TEST_F(DayChangeTest, TimerTicksOncePerSecondAfterLoading) {
    Run();
    now = kDay1Noon;
    // 60 frames make one second; the extra frame covers rounding in the summed frame times.
    Frames(61);
    EXPECT_EQ(GameData::Instance().LastRecordTimeStamp(), kDay1Noon);
}

}  // namespace
