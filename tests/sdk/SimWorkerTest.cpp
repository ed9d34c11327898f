/*
 * Checks a single worker thread on real time: tasks run by due time, equal delays in the order
 * posted, and Stop() discards what waits as well as what is posted afterwards.
 */
#include "sdk/sim/SimWorker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <vector>

namespace {

using namespace std::chrono_literals;

TEST(SimWorkerTest, TasksRunInDueOrderOnTheWorkerThread) {
    std::mutex lock;
    std::vector<int> order;
    std::atomic<int> done{0};
    Sdk::sim::SimWorker worker("test");
    auto note = [&](int n) {
        return [&, n] {
            std::lock_guard guard(lock);
            order.push_back(n);
            // Counted after the push and under the lock, so a count of 3 means that all three
            // numbers are in the list.
            ++done;
        };
    };
    worker.Post(20ms, note(2));
    worker.Post(1ms, note(1));
    worker.Post(20ms, note(3));
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (done < 3 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(1ms);
    }
    // The last task may still hold the lock when the count reaches 3, so the list is read only
    // after taking it.
    std::lock_guard guard(lock);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(SimWorkerTest, StopJoinsAndDropsWhatIsStillWaiting) {
    auto ran = std::make_shared<std::atomic<bool>>(false);
    Sdk::sim::SimWorker worker("test");
    worker.Post(10s, [ran] { *ran = true; });
    worker.Stop();
    worker.Post(0ms, [ran] { *ran = true; });
    EXPECT_FALSE(*ran);
    EXPECT_FALSE(worker.Busy());
}

}  // namespace
