#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace Sdk::sim {

/// One thread of the simulated native layer: runs posted tasks once their delay has passed, in
/// due order (posting order among equal times). Stop() joins the thread and drops what is left.
class SimWorker {
public:
    using Clock = std::chrono::steady_clock;

    explicit SimWorker(std::string name);
    ~SimWorker();
    SimWorker(const SimWorker&) = delete;
    SimWorker& operator=(const SimWorker&) = delete;

    /// Any thread. Ignored once stopped.
    void Post(std::chrono::milliseconds delay, std::function<void()> task);
    /// Any thread but this worker's own.
    void Stop();
    /// True while a task is waiting or running.
    bool Busy() const;

private:
    void Run();

    const std::string name_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::multimap<Clock::time_point, std::function<void()>> tasks_;
    bool running_ = false;
    bool stopped_ = false;
    std::thread thread_;
};

}  // namespace Sdk::sim
