#include "app/InjectedPointer.h"

#include "app/ScriptReader.h"

namespace cl::app {

void InjectedPointer::Queue(PointerPhase phase, double x, double y) {
    frame_.position = {static_cast<float>(x), static_cast<float>(ScriptReader::kScreenHeight - y),
                       0.0f};
    // A press and the first move in one frame (a key's first slide, a quick flick) still read
    // as a press: touch input must take the finger's start from it, not from the last touch.
    frame_.pressed = phase == PointerPhase::Down || (frame_.pressed && phase == PointerPhase::Move);
    frame_.released = phase == PointerPhase::Up;
    frame_.dragged = phase == PointerPhase::Move && down_;
    down_ = phase == PointerPhase::Down || (phase == PointerPhase::Move && down_);
}

void InjectedPointer::EndFrame() {
    frame_.pressed = false;
    frame_.released = false;
    // A finger that stays down reads as held, as a held mouse button does.
    frame_.dragged = down_;
}

}  // namespace cl::app
