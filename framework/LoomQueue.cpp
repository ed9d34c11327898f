/*
 * Collects callbacks under two locks and runs them in Drain. Each half of a drain first moves its
 * work into a scratch list under the lock and then runs it unlocked, so a callback may queue more
 * work without deadlocking. Immediate work queued that way waits for the next drain, while delayed
 * work queued by an immediate callback can still run in the same one if it is already due.
 */
#include "framework/LoomQueue.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "engine/Log.h"

namespace Vyx {
namespace {

void RunGuarded(const LoomQueue::Action& action) {
    // Calling an empty std::function would throw, so it is skipped instead of being logged as a
    // failure.
    if (!action) {
        return;
    }
    try {
        action();
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("Loom: a main-thread callback failed: ") + error.what());
    } catch (...) {
        engine::Log::Error("Loom: a main-thread callback failed with an unknown error");
    }
}

}  // namespace

void LoomQueue::Queue(Action action) {
    const std::lock_guard lock(actionsLock_);
    _actions.push_back(std::move(action));
}

void LoomQueue::QueueAt(Action action, float dueTime) {
    const std::lock_guard lock(delayedLock_);
    _delayed.push_back(DelayedQueueItem{dueTime, std::move(action)});
}

void LoomQueue::Drain(float now) {
    TakeActions();
    for (const Action& action : _currentActions) {
        RunGuarded(action);
    }
    _currentActions.clear();

    TakeDueItems(now);
    for (const DelayedQueueItem& item : _currentDelayed) {
        RunGuarded(item.action);
    }
    _currentDelayed.clear();
}

void LoomQueue::TakeActions() {
    const std::lock_guard lock(actionsLock_);
    _currentActions.clear();
    // The emptied scratch vector goes to the producers, so its capacity is reused.
    _currentActions.swap(_actions);
}

void LoomQueue::TakeDueItems(float now) {
    const std::lock_guard lock(delayedLock_);
    _currentDelayed.clear();
    // Keeps both the due items and the waiting ones in queueing order.
    const auto waiting =
        std::stable_partition(_delayed.begin(), _delayed.end(),
                              [now](const DelayedQueueItem& item) { return item.time <= now; });
    // With now at 10 and due times 12, 9, 10, the items at 9 and 10 move out and 12 stays.
    std::move(_delayed.begin(), waiting, std::back_inserter(_currentDelayed));
    _delayed.erase(_delayed.begin(), waiting);
}

void LoomQueue::Clear() {
    {
        const std::lock_guard lock(actionsLock_);
        _actions.clear();
    }
    const std::lock_guard lock(delayedLock_);
    _delayed.clear();
}

size_t LoomQueue::PendingCount() const {
    const std::lock_guard lock(actionsLock_);
    return _actions.size();
}

size_t LoomQueue::DelayedCount() const {
    const std::lock_guard lock(delayedLock_);
    return _delayed.size();
}

}  // namespace Vyx
