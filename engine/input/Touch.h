#pragma once

#include "engine/Vector3.h"

namespace engine {

/// Where a finger is in its life, as seen by one frame.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen in the current frame. Positions are screen pixels, x to the right
/// and y up from the bottom edge; z is always 0.
struct Touch {
    int fingerId = 0;
    Vector3 position{};
    /// Movement since the previous frame.
    Vector3 deltaPosition{};
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
