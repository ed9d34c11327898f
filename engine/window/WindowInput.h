#pragma once

namespace engine {

/// The finger (or the mouse, which stands in for it): one pointer, in window pixels and in the
/// UI root's design space (1080 x 1920 stretched over the window).
struct PointerEvent {
    enum class Phase { Down, Move, Up };
    Phase phase = Phase::Down;
    float x = 0.0f;
    float y = 0.0f;
    float designX = 0.0f;
    float designY = 0.0f;
};

/// Keyboard and gamepad folded into the few controls the game maps: arrows / A-D / d-pad,
/// the left stick, space / gamepad A, Escape / gamepad B or Back.
struct KeyState {
    bool left = false;
    bool right = false;
    bool up = false;
    bool down = false;
    bool fire = false;
    bool back = false;
    /// Left stick, -1..1 each (dead zone applied).
    float stickX = 0.0f;
    float stickY = 0.0f;
    /// Went down since the previous pump.
    bool firePressed = false;
    bool backPressed = false;
};

}  // namespace engine
