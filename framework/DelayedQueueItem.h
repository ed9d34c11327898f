#pragma once

#include <functional>

namespace Vyx {

/// A callback of the main-thread queue that waits until the game clock reaches `time`.
struct DelayedQueueItem {
    float time = 0.0f;  ///< Seconds since the game started at or after which it is due.
    std::function<void()> action;
};

}  // namespace Vyx
