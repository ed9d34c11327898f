/*
 * Exercises coroutine scheduling through a component whose routines write entries of the form
 * "step@frame" into the fixture's journal. Tests start routines, drive the engine with Frames,
 * then compare the journal or the captured log, so the order of steps and the frame of each are
 * checked together. The stretch of a routine up to its first suspension runs inside
 * StartCoroutine; later stretches run during frames. Runner holds only a reference to the journal,
 * which the fixture owns.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "EngineTestSupport.h"
#include "engine/Coroutine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Tween.h"

namespace enginetest {
namespace {

using ::testing::ElementsAre;

/// Owns routines and notes the frame at which each step ran.
class Runner : public engine::Component {
public:
    explicit Runner(std::vector<std::string>& log) : log_(log) {}

    engine::Coroutine Waits(float seconds) {
        Note("begin");
        co_await engine::WaitForSeconds{seconds};
        Note("after wait");
        co_await engine::NextFrame{};
        Note("after next frame");
    }

    engine::Coroutine Inner() {
        Note("inner begin");
        co_await engine::NextFrame{};
        Note("inner end");
    }

    engine::Coroutine Outer() {
        // When Inner ends, this routine goes on in the same frame; the await adds no frame of its
        // own.
        co_await Inner();
        Note("outer resumed");
    }

    engine::Coroutine Forever() {
        // Never finishes by itself, so it ends only when stopped or together with its object.
        for (;;) {
            Note("tick");
            co_await engine::NextFrame{};
        }
    }

    engine::Coroutine StopsItself() {
        Note("before stop");
        // Called while this very routine is executing, so its state has to stay usable until the
        // co_await below suspends it; after that it must not be resumed.
        StopAllCoroutines();
        co_await engine::NextFrame{};
        Note("never");
    }

    engine::Coroutine Throws() {
        // Suspending first makes the throw happen while a frame resumes the routine, not inside
        // StartCoroutine.
        co_await engine::NextFrame{};
        throw std::runtime_error("bad step");
    }

    engine::Coroutine AwaitsTween(engine::Tween tween) {
        co_await tween;
        Note("tween ended");
    }

    void Note(const std::string& what) {
        log_.push_back(what + "@" + std::to_string(engine::Time::frameCount()));
    }

private:
    std::vector<std::string>& log_;
};

class CoroutineTest : public EngineTest {
protected:
    Runner& MakeRunner(const char* name = "Runner") {
        return engine::GameObject::Create(name).AddComponent<Runner>(journal);
    }
};

TEST_F(CoroutineTest, WaitForSecondsAndNextFrameAreCountedInFrames) {
    auto& runner = MakeRunner();
    Frames(1);
    runner.StartCoroutine(runner.Waits(0.1f));
    Frames(8);
    // Started at frame 1; 0.1 s at 60 fps is six frames later.
    EXPECT_THAT(journal, ElementsAre("begin@1", "after wait@7", "after next frame@8"));
}

TEST_F(CoroutineTest, ZeroSecondWaitStillYieldsAFrame) {
    auto& runner = MakeRunner();
    Frames(1);
    // The wait is already over when it begins, yet the routine resumes in frame 2, not in frame 1.
    runner.StartCoroutine(runner.Waits(0.0f));
    Frames(2);
    EXPECT_THAT(journal, ElementsAre("begin@1", "after wait@2", "after next frame@3"));
}

TEST_F(CoroutineTest, AwaitingAnotherRoutineContinuesWhenItEnds) {
    auto& runner = MakeRunner();
    runner.StartCoroutine(runner.Outer());
    Frames(2);
    EXPECT_THAT(journal, ElementsAre("inner begin@0", "inner end@1", "outer resumed@1"));
}

TEST_F(CoroutineTest, RoutinesEndWithTheirObjectDestroyedOrDeactivated) {
    auto& destroyed = MakeRunner("Destroyed");
    auto& parked = MakeRunner("Parked");
    auto& disabled = MakeRunner("Disabled");
    destroyed.StartCoroutine(destroyed.Forever());
    parked.StartCoroutine(parked.Forever());
    disabled.StartCoroutine(disabled.Forever());
    Frames(1);
    journal.clear();

    engine::Destroy(destroyed.gameObject());
    parked.gameObject().SetActive(false);
    disabled.SetEnabled(false);  // only the component: its routines go on
    Frames(3);
    // The entries of frames 0 and 1 were cleared, so these three ticks all come from the disabled
    // component's routine.
    EXPECT_THAT(journal, ElementsAre("tick@2", "tick@3", "tick@4"));

    parked.gameObject().SetActive(true);
    Frames(1);
    // Three old entries plus one tick from the disabled runner in frame 5; a fifth would mean the
    // parked routine had resumed.
    EXPECT_EQ(journal.size(), 4u) << "a deactivated object's routines do not come back";
}

TEST_F(CoroutineTest, StoppingFromInsideTheRunningRoutineIsSafe) {
    auto& runner = MakeRunner();
    runner.StartCoroutine(runner.StopsItself());
    Frames(3);
    EXPECT_THAT(journal, ElementsAre("before stop@0"));
}

TEST_F(CoroutineTest, StopCoroutineEndsOnlyThatRoutine) {
    auto& runner = MakeRunner();
    const auto first = runner.StartCoroutine(runner.Forever());
    runner.StartCoroutine(runner.Waits(0.05f));
    runner.StopCoroutine(first);
    // Drops "tick@0" and "begin@0", which both routines wrote as they were started.
    journal.clear();
    Frames(4);
    EXPECT_THAT(journal, ElementsAre("after wait@3", "after next frame@4"));
}

TEST_F(CoroutineTest, StartOnAnInactiveObjectIsRefusedAndLogged) {
    engine::LogCapture log;
    auto& runner = MakeRunner();
    runner.gameObject().SetActive(false);
    // Forever() is still called to make the argument, and the empty journal shows that this alone
    // runs none of its body.
    runner.StartCoroutine(runner.Forever());
    Frames(2);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(log.HasPrefix(engine::LogLevel::Warning, "StartCoroutine refused"));
}

TEST_F(CoroutineTest, AnExceptionEndsTheRoutineWithALoggedError) {
    engine::LogCapture log;
    auto& runner = MakeRunner();
    runner.StartCoroutine(runner.Throws());
    Frames(3);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Coroutine ended by an exception: bad step"));
}

TEST_F(CoroutineTest, AwaitingATweenResumesTheFrameAfterItEnds) {
    auto& runner = MakeRunner();
    auto tween = engine::Tween::Move(runner.transform(), {1, 0, 0}, 0.05f);
    runner.StartCoroutine(runner.AwaitsTween(tween));
    Frames(3);  // the tween finishes in frame 3 (3 x 1/60 >= 0.05)
    EXPECT_TRUE(journal.empty());
    // Within a frame routines resume before tweens advance, so a tween that ends in frame 3 is
    // first seen as ended in frame 4.
    Frames(1);
    EXPECT_THAT(journal, ElementsAre("tween ended@4"));
}

}  // namespace
}  // namespace enginetest
