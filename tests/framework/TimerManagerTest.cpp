/*
 * Steps timers at 1/60 s a frame and compares the frame numbers in which their callbacks ran. A
 * timer is created stopped, gathers time after Start() as the manager walks its list once a frame,
 * and fires when its duration is reached. Frame() raises the counter before the engine runs, so a
 * callback that reads frame() notes the frame it is in. Finishing does not unregister a timer;
 * releasing it or disposing the manager does.
 */
#include "framework/TimerManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "SceneFixture.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "framework/BoundAction.h"
#include "framework/FrameworkObject.h"

namespace {

using Vyx::TimerHandle;
using Vyx::TimerManager;
using FrameList = std::vector<int>;

class TimerManagerTest : public fwtest::SceneFixture {
protected:
    /// A callback that notes the frame it ran in.
    Vyx::TimerCallback Note(FrameList& into) {
        // The list is captured by reference, so it must outlive the last frame in which the timer
        // can fire.
        return [this, &into] { into.push_back(frame()); };
    }
    void RunUntil(int lastFrame) {
        while (frame() < lastFrame) {
            Frame();
        }
    }
};

TEST_F(TimerManagerTest, AQuarterSecondOneShotFiresOnTheFifteenthUpdateAndCanBeStartedAgain) {
    FrameList fired;
    const TimerHandle timer = TimerManager::CreateOnceTimer(0.25f, Note(fired), "");
    Frames(3);
    EXPECT_TRUE(fired.empty()) << "created stopped";
    const int started = frame();
    timer->Start();
    // 0.25 s is 15 frames, so a start after frame 3 fires in frame 18. Running on to frame 43
    // shows that it does not fire twice, and the second start there fires in frame 58, which is
    // started + 55.
    RunUntil(started + 40);
    EXPECT_EQ(fired, (FrameList{started + 15}));

    timer->Start();
    RunUntil(started + 80);
    EXPECT_EQ(fired, (FrameList{started + 15, started + 55}));
    EXPECT_EQ(TimerManager::Instance().TimerCount(), 1u) << "a finished timer stays registered";
}

TEST_F(TimerManagerTest, AZeroDurationOneShotFiresOnItsFirstUpdate) {
    FrameList fired;
    // Start() itself does not fire the callback; the first update does, and the four frames after
    // it must add nothing.
    TimerManager::CreateOnceTimer(0.0f, Note(fired))->Start();
    Frames(5);
    EXPECT_EQ(fired, (FrameList{1}));
}

TEST_F(TimerManagerTest, AnEndlessRepeatFiresAboutEverySecondAndNeverCompletes) {
    FrameList intervals;
    FrameList completed;
    // The three numbers are interval, duration and delay in seconds. A negative duration means no
    // end, so the completion callback must stay silent.
    TimerManager::CreateRepeatTimer(1.0f, -1.0f, 0.0f, Note(intervals), Note(completed))->Start();
    Frames(60 * 10);
    // Rounding can stretch an interval to 61 frames, and ten of those need 610 frames, so 600
    // frames guarantee just nine.
    ASSERT_GE(intervals.size(), 9u);
    for (size_t i = 1; i < intervals.size(); ++i) {
        const int gap = intervals[i] - intervals[i - 1];
        EXPECT_TRUE(gap == 60 || gap == 61) << gap;  // the remainder of each interval is dropped
    }
    EXPECT_TRUE(completed.empty());
}

TEST_F(TimerManagerTest, ARepeatWithDelayWaitsThenRepeatsThenCompletesOnce) {
    FrameList intervals;
    FrameList completed;
    const TimerHandle timer =
        TimerManager::CreateRepeatTimer(0.5f, 2.0f, 1.0f, Note(intervals), Note(completed));
    timer->Start();
    Frames(60 * 5);
    // 2 s of repeating at 0.5 s gives 4 intervals after the 1 s delay. Completion is due at 3 s,
    // frame 180, and the remaining 120 or so frames would reveal any extra call.
    ASSERT_EQ(intervals.size(), 4u);
    EXPECT_GT(intervals[0], 60) << "nothing during the delay";
    for (size_t i = 1; i < intervals.size(); ++i) {
        EXPECT_EQ(intervals[i] - intervals[i - 1], 30);
    }
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_NEAR(completed[0], 180, 1) << "3 s accumulated";
    // The last interval and the completion may fall in the same frame, so equality is allowed.
    EXPECT_GE(completed[0], intervals.back());
    EXPECT_EQ(timer->CurDuration(), 0.0f);
}

TEST_F(TimerManagerTest, PauseAndRestartKeepTheAccumulatedTime) {
    FrameList fired;
    const TimerHandle timer = TimerManager::CreateOnceTimer(0.25f, Note(fired));
    timer->Start();
    Frames(6);
    timer->Pause();
    // Six frames use up 0.1 s of the 0.25 s. The 0.15 s left is 9 frames, which is why the timer
    // fires at resumed + 9 however long the pause lasted.
    EXPECT_NEAR(timer->RemainTime(), 0.15f, 1e-4f);
    Frames(30);
    EXPECT_NEAR(timer->RemainTime(), 0.15f, 1e-4f);
    timer->Restart();
    const int resumed = frame();
    Frames(20);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0], resumed + 9);
}

// One clock setup and the frame in which a 0.25 s timer must fire under it. The name becomes part
// of the test's name, so it has to be unique and made of characters googletest accepts there.
struct ClockCase {
    const char* name;
    Vyx::UpdateType type;
    bool ignoreScale;
    float timeScale;
    int expectedFrame;  // 0: never within a second
};

class TimerClockTest : public TimerManagerTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(TimerClockTest, TheChosenClockDecidesWhenAQuarterSecondHasRun) {
    const ClockCase& c = GetParam();
    engine::Time::SetTimeScale(c.timeScale);
    FrameList fired;
    TimerManager::CreateOnceTimer(0.25f, Note(fired))->SetUpdate(c.type, c.ignoreScale).Start();
    Frames(60);
    EXPECT_EQ(fired, c.expectedFrame == 0 ? FrameList{} : FrameList{c.expectedFrame});
}

// On the normal clock 0.25 s takes 15 frames. The fixed clock adds its own step once a frame, and
// firing at 13 means a step of at least 0.25/13 (about 0.0192 s) but less than 0.25/12 (about
// 0.0208 s). At time scale 0 the scaled clock stands still, while the unscaled one still needs 15
// frames.
INSTANTIATE_TEST_SUITE_P(
    Clocks, TimerClockTest,
    ::testing::Values(ClockCase{"scaled", Vyx::UpdateType::Normal, false, 1.0f, 15},
                      ClockCase{"fixedStepPerFrame", Vyx::UpdateType::Fixed, false, 1.0f, 13},
                      ClockCase{"scaledStopped", Vyx::UpdateType::Normal, false, 0.0f, 0},
                      ClockCase{"unscaledWhileStopped", Vyx::UpdateType::Normal, true, 0.0f, 15}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimerManagerTest, ReleaseByKeyReleasesOnlyTheEarliestWithThatKey) {
    FrameList first;
    FrameList second;
    // Keys need not be unique: both timers register under the same one, and release by key takes
    // the one created first.
    TimerManager::CreateOnceTimer(0.1f, Note(first), "newCube")->Start();
    TimerManager::CreateOnceTimer(0.1f, Note(second), "newCube")->Start();
    TimerManager::ReleaseTimer("newCube");
    EXPECT_EQ(TimerManager::Instance().TimerCount(), 1u);
    Frames(10);
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second.size(), 1u);

    TimerManager::ReleaseTimer("unknown");
    EXPECT_EQ(TimerManager::Instance().TimerCount(), 1u);
}

TEST_F(TimerManagerTest, AReleasedTimerIsResetAndHarmlessForWhoeverStillHoldsIt) {
    FrameList fired;
    const TimerHandle timer = TimerManager::CreateOnceTimer(0.1f, Note(fired), "k");
    timer->Start();
    Frames(3);
    TimerManager::ReleaseTimer(timer);
    EXPECT_EQ(timer->CurDuration(), 0.0f);
    EXPECT_EQ(timer->Key(), "k");
    // The handle keeps the object usable, but the manager no longer walks it, so starting it has
    // no effect.
    timer->Start();
    Frames(20);
    EXPECT_TRUE(fired.empty());
    TimerManager::ReleaseTimer(timer);  // no longer registered: ignored
    EXPECT_EQ(TimerManager::Instance().TimerCount(), 0u);
}

TEST_F(TimerManagerTest, ATimerReleasingItselfDoesNotDisturbTheRestOfTheWalk) {
    FrameList fired;
    TimerHandle self;
    TimerManager::CreateOnceTimer(0.25f, Note(fired))->Start();
    // The callback captures self by reference because the handle is assigned after the lambda is
    // built. The negated frame number marks this timer's entry in the list.
    self = TimerManager::CreateOnceTimer(0.25f, [&] {
        fired.push_back(-frame());
        TimerManager::ReleaseTimer(self);
    });
    self->Start();
    TimerManager::CreateOnceTimer(0.25f, Note(fired))->Start();
    Frames(30);
    // Walked last to first; all three fire once in the same frame.
    EXPECT_EQ(fired, (FrameList{15, -15, 15}));
    EXPECT_EQ(TimerManager::Instance().TimerCount(), 2u);
}

TEST_F(TimerManagerTest, ReleasingATimerNotYetWalkedUpdatesEveryOtherOneExactlyOnce) {
    FrameList fired;
    const TimerHandle earliest = TimerManager::CreateOnceTimer(0.25f, Note(fired));
    const TimerHandle middle = TimerManager::CreateOnceTimer(10.0f, nullptr);
    // Created last, so it is walked first: at about frame 6 it removes the earliest entry while
    // the other two are still to be visited, which shifts their positions. A skipped or repeated
    // visit to middle would show as a total other than 12 frames, 0.2 s.
    const TimerHandle releaser = TimerManager::CreateRepeatTimer(
        0.1f, -1.0f, 0.0f, [&] { TimerManager::ReleaseTimer(earliest); }, nullptr);
    for (const TimerHandle& timer : {earliest, middle, releaser}) {
        timer->Start();
    }
    Frames(12);
    EXPECT_TRUE(fired.empty());
    EXPECT_NEAR(middle->CurDuration(), 12 * kFrame, 1e-5f);
    // The total runs on across intervals; firing one does not set CurDuration back to zero.
    EXPECT_NEAR(releaser->CurDuration(), 12 * kFrame, 1e-5f);
}

TEST_F(TimerManagerTest, ATimerMadeInsideACallbackIsFirstUpdatedInTheNextFrame) {
    FrameList fired;
    TimerManager::CreateOnceTimer(0.25f, [&] {
        // The outer timer fires in frame 15. A zero duration would let the new one fire in that
        // same frame if the running walk picked it up, so 16 proves that it waited.
        TimerManager::CreateOnceTimer(0.0f, Note(fired))->Start();
    })->Start();
    Frames(20);
    EXPECT_EQ(fired, (FrameList{16}));
}

// Counts into an int owned by the test, so the total can still be read after the component is
// destroyed. The pointer must be set before the first Ring(), which dereferences it.
struct Bell : engine::Component {
    void Ring() { ++*rings; }
    int* rings = nullptr;
};

TEST_F(TimerManagerTest, ACallbackWhoseOwnerIsGoneIsSkipped) {
    int rings = 0;
    engine::GameObject& object = engine::GameObject::Create("owner");
    Bell& bell = object.AddComponent<Bell>();
    bell.rings = &rings;
    TimerManager::CreateRepeatTimer(0.1f, -1.0f, 0.0f,
                                    Vyx::BindAction(engine::Ref<Bell>(bell), &Bell::Ring), nullptr)
        ->Start();
    // The first ring is due at about frame 6 and the second at about frame 12, so seven frames
    // hold exactly one.
    Frames(7);
    EXPECT_EQ(rings, 1);
    engine::Destroy(object);
    // Thirty frames would bring about five more rings if the owner were still alive.
    Frames(30);
    EXPECT_EQ(rings, 1);
}

TEST_F(TimerManagerTest, DisposeDropsEveryTimer) {
    FrameList fired;
    TimerManager::CreateOnceTimer(0.1f, Note(fired))->Start();
    TimerManager::CreateRepeatTimer(0.1f, -1, 0, Note(fired), nullptr)->Start();
    TimerManager::Instance().Dispose();
    // Both timers would be due at about frame 6, so 20 frames are enough to expose a survivor.
    Frames(20);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(TimerManager::Instance().TimerCount(), 0u);
}

TEST_F(TimerManagerTest, TheServiceLivesOnOnePersistentXFrameworkObject) {
    TimerManager& manager = TimerManager::Instance();
    EXPECT_EQ(&manager, &TimerManager::Instance());
    engine::GameObject& host = manager.gameObject();
    EXPECT_EQ(host.name(), "XFramework");
    EXPECT_EQ(&host, &Vyx::FrameworkObject::Get());
    EXPECT_EQ(host.scene(), engine::SceneManager::PersistentScene());
}

}  // namespace
