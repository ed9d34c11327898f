/*
 * Runs delayed tasks on a single thread of its own. Post files them in a multimap by due time, and
 * Run takes the earliest, sleeping until it is due or a new post wakes it. Tasks execute with the
 * mutex released, so they may post more, and Stop discards the waiting ones before joining.
 */
#include "sdk/sim/SimWorker.h"

#include <exception>

#include "engine/Log.h"

namespace Sdk::sim {

// thread_ is the last member, so the state Run uses is initialised before the thread starts.
SimWorker::SimWorker(std::string name) : name_(std::move(name)), thread_([this] { Run(); }) {}

SimWorker::~SimWorker() {
    Stop();
}

void SimWorker::Post(std::chrono::milliseconds delay, std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        if (stopped_) {
            return;
        }
        tasks_.emplace(Clock::now() + delay, std::move(task));
    }
    wake_.notify_one();
}

void SimWorker::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
        tasks_.clear();
    }
    wake_.notify_one();
    if (thread_.joinable()) {
        thread_.join();
    }
}

bool SimWorker::Busy() const {
    std::lock_guard lock(mutex_);
    return running_ || !tasks_.empty();
}

void SimWorker::Run() {
    std::unique_lock lock(mutex_);
    while (!stopped_) {
        if (tasks_.empty()) {
            wake_.wait(lock);
            continue;
        }
        auto first = tasks_.begin();
        // A copy: Stop() may free the task while this thread waits.
        const Clock::time_point due = first->first;
        if (Clock::now() < due) {
            wake_.wait_until(lock, due);
            continue;
        }
        // Moved out before the erase, which destroys the map's entry.
        std::function<void()> task = std::move(first->second);
        tasks_.erase(first);
        running_ = true;
        lock.unlock();
        try {
            task();
        } catch (const std::exception& error) {
            engine::Log::Error(name_ + ": a task failed: " + error.what());
        }
        lock.lock();
        running_ = false;
    }
}

}  // namespace Sdk::sim
