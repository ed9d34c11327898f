#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include "framework/DelayedQueueItem.h"

namespace Vyx {

/// The two queues behind Loom: any thread adds, the main thread drains once a frame.
/// Two independent locks, never held together and never while a callback runs.
class LoomQueue {
public:
    using Action = std::function<void()>;

    /// Runs at the next drain.
    void Queue(Action action);
    /// Runs at the first drain whose clock has reached dueTime.
    void QueueAt(Action action, float dueTime);

    /// Main thread: runs everything queued before this call in queueing order, then every
    /// delayed item that is due. Each callback is guarded: one that fails is logged and the
    /// ones behind it still run, since they may carry something the player has earned.
    void Drain(float now);

    /// Drops everything queued (tests only).
    void Clear();

    size_t PendingCount() const;
    size_t DelayedCount() const;

private:
    void TakeActions();
    void TakeDueItems(float now);

    mutable std::mutex actionsLock_;
    std::vector<Action> _actions;
    mutable std::mutex delayedLock_;
    std::vector<DelayedQueueItem> _delayed;

    // Scratch lists of the drain, touched by the main thread only.
    std::vector<Action> _currentActions;
    std::vector<DelayedQueueItem> _currentDelayed;
};

}  // namespace Vyx
