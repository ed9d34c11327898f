/*
 * Runs delayed tasks on one thread per lane, with all lanes sharing a task map, a mutex and a
 * condition variable. Post files a task under its due time; each lane's Run loop asks NextOf for
 * work and passes it to RunTask, which executes it unlocked. In wall-clock timing the lanes watch
 * the time themselves, while in driven timing AdvanceTo hands out one task at a time through
 * handedOut_ and waits for it to finish.
 */
#include "sdk/sim/SimScheduler.h"

#include <algorithm>
#include <exception>

#include "engine/Log.h"

namespace Sdk::sim {

SimScheduler::SimScheduler(SimTiming timing, std::vector<std::string> laneNames)
    : timing_(timing), names_(std::move(laneNames)) {
    threads_.reserve(names_.size());
    for (Lane lane = 0; lane < names_.size(); ++lane) {
        threads_.emplace_back([this, lane] { Run(lane); });
    }
}

SimScheduler::~SimScheduler() {
    Stop();
}

std::int64_t SimScheduler::NowMs() const {
    if (timing_ == SimTiming::Driven) {
        std::lock_guard lock(mutex_);
        return drivenNow_;
    }
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start_)
        .count();
}

void SimScheduler::Post(Lane lane, std::chrono::milliseconds delay, std::function<void()> task) {
    // Driven time is read below, under the lock, because NowMs would lock the same non-recursive
    // mutex.
    const std::int64_t wallNow = timing_ == SimTiming::WallClock ? NowMs() : 0;
    {
        std::lock_guard lock(mutex_);
        if (stopped_ || lane >= names_.size()) {
            return;
        }
        const std::int64_t now = timing_ == SimTiming::Driven ? drivenNow_ : wallNow;
        // posted_ makes every key unique, so tasks due at the same time all fit in the map and
        // keep their posting order. With the clock at 1000, a delay of 300 gives due time 1300 and
        // a negative one gives 1000.
        tasks_.emplace(Key{now + std::max<std::int64_t>(delay.count(), 0), posted_++},
                       Task{lane, std::move(task)});
    }
    changed_.notify_all();
}

void SimScheduler::AdvanceTo(std::int64_t ms) {
    if (timing_ != SimTiming::Driven) {
        return;
    }
    std::unique_lock lock(mutex_);
    // The clock never goes back, and it reaches its target before the due tasks run, so what they
    // post counts its delay from the new time.
    drivenNow_ = std::max(drivenNow_, ms);
    while (!stopped_) {
        // A lane clears handedOut_ and raises running_ under one hold of the lock, so this cannot
        // slip through between the two. A task calling AdvanceTo would wait for itself here.
        changed_.wait(lock, [this] { return stopped_ || (!handedOut_ && running_ == 0); });
        if (stopped_ || tasks_.empty() || tasks_.begin()->first.first > drivenNow_) {
            return;
        }
        handedOut_ = tasks_.begin()->first;
        changed_.notify_all();
    }
}

void SimScheduler::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
        tasks_.clear();
        handedOut_.reset();
    }
    changed_.notify_all();
    // Joined without the lock, which each lane needs to see stopped_ and leave its loop; a task
    // already running finishes first.
    for (std::thread& thread : threads_) {
        if (thread.joinable()) {
            thread.join();
        }
    }
}

bool SimScheduler::Busy() const {
    std::lock_guard lock(mutex_);
    return running_ > 0 || !tasks_.empty();
}

std::optional<std::map<SimScheduler::Key, SimScheduler::Task>::iterator> SimScheduler::NextOf(
    Lane lane) {
    if (timing_ == SimTiming::Driven) {
        if (!handedOut_) {
            return std::nullopt;
        }
        auto handed = tasks_.find(*handedOut_);
        if (handed == tasks_.end() || handed->second.lane != lane) {
            return std::nullopt;
        }
        return handed;
    }
    auto first = std::find_if(tasks_.begin(), tasks_.end(),
                              [lane](const auto& entry) { return entry.second.lane == lane; });
    if (first == tasks_.end()) {
        return std::nullopt;
    }
    return first;
}

void SimScheduler::Run(Lane lane) {
    std::unique_lock lock(mutex_);
    while (!stopped_) {
        const auto next = NextOf(lane);
        if (!next) {
            changed_.wait(lock);
            continue;
        }
        if (timing_ == SimTiming::WallClock) {
            // A copy: Stop() may free the task while this thread waits.
            const auto due = start_ + std::chrono::milliseconds((*next)->first.first);
            if (std::chrono::steady_clock::now() < due) {
                // A Post also ends this wait, so a new task with a nearer due time is picked
                // first.
                changed_.wait_until(lock, due);
                continue;
            }
        }
        std::function<void()> body = std::move((*next)->second.body);
        tasks_.erase(*next);
        handedOut_.reset();
        RunTask(lane, std::move(body), lock);
    }
}

void SimScheduler::RunTask(Lane lane, std::function<void()> body,
                           std::unique_lock<std::mutex>& lock) {
    ++running_;
    lock.unlock();
    try {
        body();
    } catch (const std::exception& error) {
        engine::Log::Error(names_[lane] + ": a task failed: " + error.what());
    }
    body = nullptr;  // what the task holds goes on this thread, before the driver goes on
    lock.lock();
    --running_;
    changed_.notify_all();
}

}  // namespace Sdk::sim
