// The simulated native layer's lanes in the browser, which has no threads for them: every task
// runs on the page's one thread, in due order (posting order among equal times) as on the
// desktop. Driven timing runs what is due inside AdvanceTo; wall-clock timing asks the browser
// for a timeout per task. A timeout that fires after its scheduler stopped finds it gone and
// does nothing.
#include "sdk/sim/SimScheduler.h"

#include <emscripten/eventloop.h>

#include <algorithm>
#include <exception>
#include <set>

#include "engine/Log.h"

namespace Sdk::sim {
namespace {

std::set<const SimScheduler*>& Live() {
    static std::set<const SimScheduler*> live;
    return live;
}

}  // namespace

SimScheduler::SimScheduler(SimTiming timing, std::vector<std::string> laneNames)
    : timing_(timing), names_(std::move(laneNames)) {
    Live().insert(this);
}

SimScheduler::~SimScheduler() {
    Stop();
}

std::int64_t SimScheduler::NowMs() const {
    if (timing_ == SimTiming::Driven) {
        return drivenNow_;
    }
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start_)
        .count();
}

void SimScheduler::Post(Lane lane, std::chrono::milliseconds delay, std::function<void()> task) {
    if (stopped_ || lane >= names_.size()) {
        return;
    }
    const std::int64_t wait = std::max<std::int64_t>(delay.count(), 0);
    tasks_.emplace(Key{NowMs() + wait, posted_++}, Task{lane, std::move(task)});
    if (timing_ == SimTiming::WallClock) {
        emscripten_set_timeout(
            [](void* scheduler) {
                auto* self = static_cast<SimScheduler*>(scheduler);
                if (Live().count(self) != 0) {
                    self->AdvanceTo(self->NowMs());
                }
            },
            static_cast<double>(wait), this);
    }
}

void SimScheduler::AdvanceTo(std::int64_t ms) {
    if (timing_ == SimTiming::Driven) {
        drivenNow_ = std::max(drivenNow_, ms);
    }
    // Tasks may post more; those due by now run in this same call.
    std::unique_lock lock(mutex_);
    while (!stopped_ && !tasks_.empty() && tasks_.begin()->first.first <= ms) {
        const auto first = tasks_.begin();
        const Lane lane = first->second.lane;
        std::function<void()> body = std::move(first->second.body);
        tasks_.erase(first);
        RunTask(lane, std::move(body), lock);
    }
}

void SimScheduler::Stop() {
    stopped_ = true;
    tasks_.clear();
    Live().erase(this);
}

bool SimScheduler::Busy() const {
    return running_ > 0 || !tasks_.empty();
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
    body = nullptr;
    lock.lock();
    --running_;
}

}  // namespace Sdk::sim
