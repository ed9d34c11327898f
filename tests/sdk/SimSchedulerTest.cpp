/*
 * Checks the simulated scheduler in both of its timings: tasks due by real time, and tasks that
 * wait until the test moves the clock. Tasks write into a shared journal, whose order and thread
 * ids show what ran, when and where. Between them the tests pin due order, the lane a task runs
 * on, and what Stop() does to waiting and later tasks.
 */
#include "sdk/sim/SimScheduler.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Sdk::sim::SimScheduler;
using Sdk::sim::SimTiming;

/// Notes which task ran, and on which thread.
struct Journal {
    // The returned task holds a plain pointer to this journal, so the journal has to outlive the
    // scheduler. The tests declare it first, which makes it the last to be destroyed.
    std::function<void()> Note(int n) {
        return [this, n] {
            std::lock_guard guard(lock);
            order.push_back(n);
            threads.push_back(std::this_thread::get_id());
        };
    }
    std::vector<int> Order() {
        std::lock_guard guard(lock);
        return order;
    }
    std::mutex lock;
    std::vector<int> order;
    std::vector<std::thread::id> threads;
};

TEST(SimSchedulerTest, WallClockTasksRunInDueOrderOnTheirThread) {
    Journal journal;
    SimScheduler scheduler(SimTiming::WallClock, {"test"});
    scheduler.Post(0, 20ms, journal.Note(2));
    scheduler.Post(0, 1ms, journal.Note(1));
    scheduler.Post(0, 20ms, journal.Note(3));
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    // Polls until the scheduler is idle, but for five seconds at most, so a lost task shows up as
    // a wrong order and not as a hanging test.
    while (scheduler.Busy() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(journal.Order(), (std::vector<int>{1, 2, 3}));
    EXPECT_NE(journal.threads[0], std::this_thread::get_id());
}

TEST(SimSchedulerTest, DrivenTasksWaitForTheClockThenRunInOneOrderAcrossThreads) {
    Journal journal;
    SimScheduler scheduler(SimTiming::Driven, {"a", "b"});
    // 3 goes to lane 1 and is posted before 4 on lane 0, both due at 300. The expected order shows
    // that a tie goes to the earlier post, not to the lower lane.
    scheduler.Post(1, 300ms, journal.Note(3));
    scheduler.Post(0, 300ms, journal.Note(4));
    scheduler.Post(1, 100ms, [&] {
        journal.Note(1)();
        scheduler.Post(0, 0ms, journal.Note(2));  // due at once: runs within the same advance
    });
    std::this_thread::sleep_for(20ms);  // real time moves nothing
    EXPECT_TRUE(journal.Order().empty());
    // Runs 1 at 100 and then 2, which 1 posts with no delay. The order is read straight afterwards
    // without waiting, so AdvanceTo must not return before the due tasks have finished.
    scheduler.AdvanceTo(299);
    EXPECT_EQ(journal.Order(), (std::vector<int>{1, 2}));
    scheduler.AdvanceTo(300);
    EXPECT_EQ(journal.Order(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(scheduler.NowMs(), 300);
    EXPECT_FALSE(scheduler.Busy());
    // Lane "b" ran 1 and 3, lane "a" ran 2 and 4, neither on the driving thread.
    EXPECT_EQ(journal.threads[0], journal.threads[2]);
    EXPECT_EQ(journal.threads[1], journal.threads[3]);
    EXPECT_NE(journal.threads[0], journal.threads[1]);
    EXPECT_NE(journal.threads[0], std::this_thread::get_id());
}

TEST(SimSchedulerTest, StopJoinsAndDropsWhatIsStillWaiting) {
    for (const SimTiming timing : {SimTiming::WallClock, SimTiming::Driven}) {
        // Shared with the tasks, so the flag stays alive for as long as a task does.
        auto ran = std::make_shared<std::atomic<bool>>(false);
        SimScheduler scheduler(timing, {"test"});
        scheduler.Post(0, 10s, [ran] { *ran = true; });
        scheduler.Stop();
        scheduler.Post(0, 0ms, [ran] { *ran = true; });
        // Moves past the ten seconds of the first task, so in driven timing it would run here had
        // Stop() kept it.
        scheduler.AdvanceTo(20000);
        EXPECT_FALSE(*ran);
        EXPECT_FALSE(scheduler.Busy());
    }
}

}  // namespace
