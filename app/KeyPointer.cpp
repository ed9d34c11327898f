/*
 * Turns each frame's keys into pointer events for one finger on a fixed row, remembering between
 * frames whether it is down.
 */
#include "app/KeyPointer.h"

#include <algorithm>

namespace cl::app {

void KeyPointer::Apply(const engine::KeyState& keys) {
    // The up half of a tap takes this whole frame; its keys are not read.
    if (liftNext_) {
        liftNext_ = false;
        down_ = false;
        sink_(PointerPhase::Up, x_, kLaneY);
        return;
    }
    double slide = keys.stickX;
    slide += keys.right ? 1.0 : 0.0;
    slide -= keys.left ? 1.0 : 0.0;
    slide = std::clamp(slide, -1.0, 1.0);
    if (slide != 0.0) {
        if (!down_) {
            down_ = true;
            x_ = kLaneX;
            sink_(PointerPhase::Down, x_, kLaneY);
        }
        // At full deflection a first slide sends Down at 540 and Move to 552 in the same frame.
        x_ = std::clamp(x_ + slide * kSlidePerFrame, 0.0, 1080.0);
        sink_(PointerPhase::Move, x_, kLaneY);
    }
    if (keys.firePressed) {
        if (down_) {
            down_ = false;
            sink_(PointerPhase::Up, x_, kLaneY);
        } else {
            down_ = true;
            x_ = kLaneX;
            liftNext_ = true;
            sink_(PointerPhase::Down, x_, kLaneY);
        }
    }
}

}  // namespace cl::app
