/*
 * Checks a queue that carries callbacks from other threads to the thread that calls Drain. Queue
 * adds work for the next drain, QueueAt adds work that waits for a given time, and Drain receives
 * the current time as a plain number, so the tests need no real clock.
 */
#include "framework/LoomQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"

namespace {

using Journal = std::vector<std::string>;

class LoomQueueTest : public ::testing::Test {
protected:
    // The name is captured by value, since the callback runs after this function has returned.
    Vyx::LoomQueue::Action Record(std::string name) {
        return [this, name] { journal.push_back(name); };
    }

    Vyx::LoomQueue queue;
    Journal journal;  // written by drained callbacks, so by this thread only
};

TEST_F(LoomQueueTest, CallbacksFromTwoThreadsRunInQueueingOrderAtTheNextDrain) {
    // Joining the first thread before the second starts fixes the queueing order, so the expected
    // journal is not a matter of luck.
    std::thread(&Vyx::LoomQueue::Queue, &queue, Record("A")).join();
    std::thread(&Vyx::LoomQueue::Queue, &queue, Record("B")).join();
    EXPECT_TRUE(journal.empty());
    queue.Drain(0.0f);
    EXPECT_EQ(journal, (Journal{"A", "B"}));
    queue.Drain(0.0f);
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(LoomQueueTest, ManyProducersWhileTheMainThreadDrainsLoseNothingAndKeepEachOrder) {
    constexpr int kProducers = 6;
    constexpr int kEach = 500;
    // The producers never touch these vectors; the queued callbacks do, and they run inside Drain
    // on this thread. That is why no lock is needed.
    std::vector<std::vector<int>> seen(kProducers);
    std::atomic<int> finished{0};
    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p) {
        producers.emplace_back([&, p] {
            for (int i = 0; i < kEach; ++i) {
                queue.Queue([&seen, p, i] { seen[p].push_back(i); });
                if (i % 7 == 0) {
                    // The -1 marks a delayed item among the values, which start at 0.
                    queue.QueueAt([&seen, p] { seen[p].push_back(-1); }, 1.0f);
                }
            }
            ++finished;
        });
    }
    float now = 0.0f;
    while (finished.load() < kProducers) {
        queue.Drain(now);
        now += 1.0f / 60.0f;
    }
    for (auto& producer : producers) {
        producer.join();
    }
    // Runs what was queued after the last pass of the loop. `now` is at least 0, so `now` + 1
    // reaches the due time of 1 for the delayed items as well.
    queue.Drain(now + 1.0f);

    for (int p = 0; p < kProducers; ++p) {
        std::vector<int> immediate;
        size_t delayed = 0;
        for (const int value : seen[p]) {
            if (value < 0) {
                ++delayed;
            } else {
                immediate.push_back(value);
            }
        }
        // An ASSERT, because the loop below indexes up to kEach and must not run on a shorter
        // vector.
        ASSERT_EQ(immediate.size(), static_cast<size_t>(kEach)) << "producer " << p;
        for (int i = 0; i < kEach; ++i) {
            EXPECT_EQ(immediate[i], i) << "producer " << p;
        }
        // Rounds 500 / 7 up: i = 0, 7, ... 497 makes 72 items, and 506 / 7 is 72.
        EXPECT_EQ(delayed, static_cast<size_t>((kEach + 6) / 7));
    }
}

// The drain does not pick up work added while it runs, so a callback that queues itself again
// cannot keep it from returning.
TEST_F(LoomQueueTest, ACallbackQueuedByACallbackRunsAtTheFollowingDrain) {
    queue.Queue([this] {
        journal.push_back("first");
        queue.Queue(Record("second"));
    });
    queue.Drain(0.0f);
    EXPECT_EQ(journal, (Journal{"first"}));
    queue.Drain(0.0f);
    EXPECT_EQ(journal, (Journal{"first", "second"}));
}

TEST_F(LoomQueueTest, DelayedItemsRunOnceDueAfterThatDrainsImmediateOnes) {
    queue.QueueAt(Record("late"), 0.5f);
    queue.Drain(0.49f);
    EXPECT_TRUE(journal.empty());
    queue.Queue(Record("now"));
    // An item is due when the time equals its own, and it runs after the immediate ones although
    // it was queued first.
    queue.Drain(0.5f);
    EXPECT_EQ(journal, (Journal{"now", "late"}));
    queue.Drain(1.0f);
    EXPECT_EQ(journal.size(), 2u);
    EXPECT_EQ(queue.DelayedCount(), 0u);
}

// Copies of one action are separate entries: two fall due at 1 and the third at 2, which makes 2
// calls and then 3.
TEST_F(LoomQueueTest, EqualDelayedItemsRunEachExactlyOnce) {
    int calls = 0;
    const Vyx::LoomQueue::Action count = [&calls] { ++calls; };
    queue.QueueAt(count, 1.0f);
    queue.QueueAt(count, 1.0f);
    queue.QueueAt(count, 2.0f);
    queue.Drain(1.0f);
    EXPECT_EQ(calls, 2);
    queue.Drain(5.0f);
    queue.Drain(6.0f);
    EXPECT_EQ(calls, 3);
}

TEST_F(LoomQueueTest, AFailingCallbackIsLoggedAndTheOnesBehindItStillRun) {
    engine::LogCapture log;
    queue.Queue(Record("before"));
    queue.Queue([] { throw std::runtime_error("reward proxy broke"); });
    queue.Queue(Record("reward"));
    // Throws an int, which is no std::exception, so handling that type alone would let it escape
    // from Drain. It counts as the second logged error.
    queue.QueueAt([] { throw 7; }, 0.0f);
    queue.QueueAt(Record("delayed"), 0.0f);
    queue.Drain(0.0f);
    EXPECT_EQ(journal, (Journal{"before", "reward", "delayed"}));
    EXPECT_TRUE(log.Has(engine::LogLevel::Error,
                        "Loom: a main-thread callback failed: reward proxy broke"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
}

}  // namespace
