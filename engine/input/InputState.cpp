/*
 * Turns queued pointer events into per-frame button and touch state. Push() only queues; Advance()
 * clears the last frame's one-frame flags, then applies events in order until one is refused. The
 * refused event and those behind it stay queued, and the next Advance() retries them with the
 * flags cleared. The first finger down also drives mouse button 0 and the mouse position, so code
 * that reads only the mouse works with touch.
 */
#include "engine/input/InputState.h"

#include <algorithm>

namespace engine {
namespace {

bool ValidButton(int button) {
    return button >= 0 && button < InputState::kMouseButtons;
}

bool IsFinished(const Touch& touch) {
    return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
}

}  // namespace

void InputState::Push(const InputEvent& event) {
    pending_.push_back(event);
}

void InputState::Advance() {
    // Ended and cancelled touches stay readable for one frame, then go before any new event is
    // applied.
    std::erase_if(touches_, IsFinished);
    for (Touch& touch : touches_) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = Vector3{};
    }
    for (Button& button : buttons_) {
        button.down = false;
        button.up = false;
    }
    fingersChanged_.clear();
    // With a press, its release and a move queued together, this frame takes the press alone and
    // the next takes the other two.
    while (!pending_.empty() && Apply(pending_.front())) {
        pending_.pop_front();
    }
}

void InputState::Clear() {
    pending_.clear();
    buttons_ = {};
    touches_.clear();
    fingersChanged_.clear();
    mousePosition_ = Vector3{};
}

bool InputState::GetMouseButtonDown(int button) const {
    return ValidButton(button) && buttons_[static_cast<size_t>(button)].down;
}

bool InputState::GetMouseButton(int button) const {
    return ValidButton(button) && buttons_[static_cast<size_t>(button)].held;
}

bool InputState::GetMouseButtonUp(int button) const {
    return ValidButton(button) && buttons_[static_cast<size_t>(button)].up;
}

Touch InputState::GetTouch(int index) const {
    if (index < 0 || index >= touchCount()) {
        return Touch{};
    }
    return touches_[static_cast<size_t>(index)];
}

bool InputState::Apply(const InputEvent& event) {
    switch (event.kind) {
        case InputEvent::Kind::MouseMove:
        case InputEvent::Kind::MouseDown:
        case InputEvent::Kind::MouseUp:
            return ApplyMouse(event);
        default:
            return ApplyTouch(event);
    }
}

bool InputState::ApplyMouse(const InputEvent& event) {
    // While a finger is down the mouse follows it, not the real mouse.
    if (!touches_.empty()) {
        // True consumes the event: it is dropped, not kept for later.
        return true;
    }
    if (event.kind == InputEvent::Kind::MouseMove) {
        mousePosition_ = event.position;
        return true;
    }
    // The position moves only once the button change is accepted, so a waiting click does not
    // shift the pointer early.
    if (!SetButton(event.id, event.kind == InputEvent::Kind::MouseDown)) {
        return false;
    }
    mousePosition_ = event.position;
    return true;
}

bool InputState::SetButton(int button, bool pressed) {
    if (!ValidButton(button)) {
        return true;
    }
    Button& state = buttons_[static_cast<size_t>(button)];
    if (state.held == pressed) {
        return true;  // a repeated press or a release without press changes nothing
    }
    // One change per button and frame: after a press has set down, the release waits, so down and
    // up are never both set.
    if (state.down || state.up) {
        return false;
    }
    state.held = pressed;
    state.down = pressed;
    state.up = !pressed;
    return true;
}

Touch* InputState::FindTouch(int fingerId) {
    const auto found = std::find_if(touches_.begin(), touches_.end(),
                                    [fingerId](const Touch& t) { return t.fingerId == fingerId; });
    // Points into the vector, so it holds only until a touch is added or removed.
    return found == touches_.end() ? nullptr : &*found;
}

bool InputState::ApplyTouch(const InputEvent& event) {
    const bool changedThisFrame = std::find(fingersChanged_.begin(), fingersChanged_.end(),
                                            event.id) != fingersChanged_.end();
    Touch* touch = FindTouch(event.id);
    const bool primary = touch != nullptr && touch == &touches_.front();
    switch (event.kind) {
        case InputEvent::Kind::TouchDown: {
            if (touch != nullptr && !IsFinished(*touch)) {
                return true;
            }
            // The finger lifted earlier in this frame; adding it now would list the same id twice.
            if (changedThisFrame) {
                return false;
            }
            if (!multiTouchEnabled_ && !touches_.empty()) {
                return true;
            }
            const bool first = touches_.empty();
            touches_.push_back(Touch{event.id, event.position, Vector3{}, TouchPhase::Began});
            fingersChanged_.push_back(event.id);
            if (first) {
                mousePosition_ = event.position;
                if (!SetButton(0, true)) {
                    // The mouse's own release still counts this frame; try again next frame.
                    touches_.pop_back();
                    fingersChanged_.pop_back();
                    return false;
                }
            }
            return true;
        }
        case InputEvent::Kind::TouchMove: {
            if (touch == nullptr || IsFinished(*touch)) {
                return true;
            }
            // Several moves in a frame add up: from x 10 to 15, then 18, gives 5 + 3 = 8.
            touch->deltaPosition = touch->deltaPosition + (event.position - touch->position);
            touch->position = event.position;
            // A new touch keeps Began even if it moves, so its start is not missed.
            if (touch->phase != TouchPhase::Began) {
                touch->phase = TouchPhase::Moved;
            }
            if (primary) {
                mousePosition_ = event.position;
            }
            return true;
        }
        case InputEvent::Kind::TouchUp:
        case InputEvent::Kind::TouchCancel: {
            if (touch == nullptr || IsFinished(*touch)) {
                return true;
            }
            // A touch that began this frame shows Began for a whole frame before it ends.
            if (changedThisFrame) {
                return false;
            }
            touch->deltaPosition = touch->deltaPosition + (event.position - touch->position);
            touch->position = event.position;
            touch->phase =
                event.kind == InputEvent::Kind::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
            fingersChanged_.push_back(event.id);
            if (primary) {
                mousePosition_ = event.position;
                // Cannot be refused: the touch predates this frame, whose start cleared the flags,
                // and mouse events have been dropped since.
                SetButton(0, false);
            }
            return true;
        }
        default:
            return true;
    }
}

}  // namespace engine
