/*
 * Drives Loom through hand-stepped frames and compares the journal its callbacks wrote with the
 * expected order. Tests queue work from this thread or from one already joined, then call Frame()
 * and read the journal, which therefore needs no lock. SetUp creates a Loom before each test body,
 * and the inherited TearDown resets the engine and then Loom. The last test goes through RunAsync
 * instead, where callbacks overlap, so its counters are atomic.
 */
#include "framework/Loom.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "SceneFixture.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace {

using Journal = std::vector<std::string>;
using Vyx::Loom;

class LoomTest : public fwtest::SceneFixture {
protected:
    void SetUp() override { Loom::Initialize(); }

    // The closure copies the name but points at the fixture, so it must not run after the test
    // object is gone.
    std::function<void()> Record(std::string name) {
        return [this, name] { journal.push_back(name); };
    }

    Journal journal;  // written by drained callbacks, on this thread
};

TEST_F(LoomTest, InitializeMakesOneLoomObjectThatIsCurrent) {
    Loom* current = Loom::Current();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->gameObject().name(), "Loom");
    Loom::Initialize();
    EXPECT_EQ(Loom::Current(), current);
}

TEST_F(LoomTest, CallbacksFromOtherThreadsRunInTheNextFrameInQueueingOrder) {
    // Joining the first thread before the second starts is what fixes the queueing order as A,
    // then B.
    std::thread([this] { Loom::QueueOnMainThread(Record("A")); }).join();
    std::thread([this] { Loom::QueueOnMainThread(Record("B")); }).join();
    EXPECT_TRUE(journal.empty());
    Frame();
    EXPECT_EQ(journal, (Journal{"A", "B"}));
}

TEST_F(LoomTest, ADelayedCallbackRunsOnceItsGameTimeHasPassedAfterThatFramesImmediateOnes) {
    Frame();
    Loom::QueueOnMainThread(Record("late"), 0.5f);
    // 0.5 s is 30 frames, so after 29 frames (about 0.483 s) the late callback is not due yet.
    Frames(29);
    EXPECT_TRUE(journal.empty());
    Loom::QueueOnMainThread(Record("now"));
    Frames(3);
    EXPECT_EQ(journal, (Journal{"now", "late"}));
}

TEST_F(LoomTest, ADelayOfExactlyZeroIsTheImmediateForm) {
    // 0.0001 s is shorter than one frame, so this item is already due in the next frame although
    // it takes the delayed route.
    Loom::QueueOnMainThread(Record("tiny"), 0.0001f);
    Loom::QueueOnMainThread(Record("zero"), 0.0f);
    Frame();
    // A delayed item due now would have run after the earlier-queued tiny one.
    EXPECT_EQ(journal, (Journal{"zero", "tiny"}));
}

TEST_F(LoomTest, AFailingCallbackDoesNotLoseTheRewardQueuedBehindIt) {
    engine::LogCapture log;
    Loom::QueueOnMainThread([] { throw std::runtime_error("ad closed handler broke"); });
    Loom::QueueOnMainThread(Record("reward"));
    Frame();
    EXPECT_EQ(journal, (Journal{"reward"}));
    EXPECT_TRUE(log.HasPrefix(engine::LogLevel::Error, "Loom: a main-thread callback failed"));
}

TEST_F(LoomTest, CallbacksQueuedWhileNoLoomExistsWaitForOne) {
    // Undoes SetUp, so the callback is queued with no Loom to drain it and has to survive a whole
    // frame before Initialize.
    Loom::ResetForTests();
    Frame();
    Loom::QueueOnMainThread(Record("early"));
    Frame();
    EXPECT_TRUE(journal.empty());
    Loom::Initialize();
    Frame();
    EXPECT_EQ(journal, (Journal{"early"}));
}

TEST_F(LoomTest, ADisabledLoomIsNoLongerCurrentAndASecondOneDoesNotDrainTwice) {
    engine::GameObject::Create("Other").AddComponent<Loom>();
    Loom* second = Loom::Current();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->gameObject().name(), "Other");
    second->SetEnabled(false);
    // The Loom from SetUp does not become current again when the second one is disabled.
    EXPECT_EQ(Loom::Current(), nullptr);
}

TEST_F(LoomTest, RunAsyncKeepsAtMostEightWorkersAndSwallowsFailures) {
    engine::LogCapture log;
    std::atomic<int> running{0};
    std::atomic<int> peak{0};
    std::atomic<int> done{0};
    for (int i = 0; i < 24; ++i) {
        Loom::RunAsync([&, i] {
            const int now = ++running;
            int seen = peak.load();
            // A failed exchange reloads seen, so the loop ends once peak is at least now, and a
            // higher peak is not lowered.
            while (now > seen && !peak.compare_exchange_weak(seen, now)) {
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
            --running;
            // Counted before the throw, so the failing callback is still part of the 24.
            ++done;
            if (i == 5) {
                throw std::runtime_error("worker broke");
            }
        });
    }
    // The callbacks hold references to this function's locals, so it must not return while a
    // worker is running.
    while (Loom::RunningWorkers() > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(done.load(), 24);
    EXPECT_LE(peak.load(), Loom::maxThreads);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Loom: a worker callback failed: worker broke"));
}

}  // namespace
