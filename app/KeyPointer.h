#pragma once

#include <functional>

#include "app/GameControl.h"
#include "engine/window/WindowInput.h"

namespace cl::app {

/// Keyboard and gamepad play as a finger would: the first slide key puts a finger down on the
/// lane, each frame held slides it, and the launch key lifts it (a finger lifted from the held
/// item launches it). Launch with no finger down taps: down this frame, up the next.
class KeyPointer {
public:
    using Sink = std::function<void(PointerPhase, double x, double y)>;

    /// Root units the finger slides a frame at full deflection.
    static constexpr double kSlidePerFrame = 12.0;
    static constexpr double kLaneX = 540.0;
    static constexpr double kLaneY = 1500.0;

    explicit KeyPointer(Sink sink) : sink_(std::move(sink)) {}

    /// Once a frame with the keys of that frame.
    void Apply(const engine::KeyState& keys);
    bool fingerDown() const { return down_; }

private:
    Sink sink_;
    bool down_ = false;
    bool liftNext_ = false;
    double x_ = kLaneX;
};

}  // namespace cl::app
