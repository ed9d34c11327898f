#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace Sdk::sim {

/// When the simulated native layer's delays run out.
enum class SimTiming {
    /// Real time: each thread waits for its tasks on the steady clock (the windowed game).
    WallClock,
    /// The caller's clock, moved by AdvanceTo (headless runs follow game time with it): due
    /// tasks run one at a time in due order, each on its own thread, so runs repeat exactly.
    Driven,
};

/// The threads of the simulated native layer and the tasks posted to them. Every thread runs
/// only its own tasks, in due order (posting order among equal times). Stop() joins them all and
/// drops what is left.
class SimScheduler {
public:
    using Lane = std::size_t;

    SimScheduler(SimTiming timing, std::vector<std::string> laneNames);
    ~SimScheduler();
    SimScheduler(const SimScheduler&) = delete;
    SimScheduler& operator=(const SimScheduler&) = delete;

    /// Any thread. Ignored once stopped.
    void Post(Lane lane, std::chrono::milliseconds delay, std::function<void()> task);
    /// Milliseconds since the scheduler started: real ones, or as far as AdvanceTo has moved.
    std::int64_t NowMs() const;
    /// Driven only (ignored otherwise): moves the clock forward to `ms` and returns once every
    /// task due by then, including those they post, has run. Not from a lane's own thread.
    void AdvanceTo(std::int64_t ms);
    /// Any thread but a lane's own. Safe to call twice.
    void Stop();
    /// True while a task is waiting or running.
    bool Busy() const;

private:
    struct Task {
        Lane lane;
        std::function<void()> body;
    };
    using Key = std::pair<std::int64_t, std::uint64_t>;  // due time, posting order

    void Run(Lane lane);
    /// The first waiting task of the lane (wall clock) or the one handed to it (driven).
    std::optional<std::map<Key, Task>::iterator> NextOf(Lane lane);
    void RunTask(Lane lane, std::function<void()> body, std::unique_lock<std::mutex>& lock);

    const SimTiming timing_;
    const std::vector<std::string> names_;
    const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::map<Key, Task> tasks_;
    std::uint64_t posted_ = 0;
    std::int64_t drivenNow_ = 0;
    std::optional<Key> handedOut_;  // driven: the task a lane was told to run
    std::size_t running_ = 0;
    bool stopped_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace Sdk::sim
