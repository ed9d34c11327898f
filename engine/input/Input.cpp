/*
 * Feeds one process-wide InputState: the push helpers wrap their arguments as events with z at 0,
 * and the engine hook calls Advance() to apply them.
 */
#include "engine/input/Input.h"

#include "engine/Engine.h"

namespace engine {

InputState& Input::State() {
    static InputState state;
    return state;
}

void Input::AttachToEngine() {
    Engine::Instance().SetInputHook([] { Input::Advance(); });
}

void Input::PushMouseMove(float x, float y) {
    Push({InputEvent::Kind::MouseMove, 0, Vector3{x, y, 0.0f}});
}

void Input::PushMouseDown(int button, float x, float y) {
    Push({InputEvent::Kind::MouseDown, button, Vector3{x, y, 0.0f}});
}

void Input::PushMouseUp(int button, float x, float y) {
    Push({InputEvent::Kind::MouseUp, button, Vector3{x, y, 0.0f}});
}

void Input::PushTouch(InputEvent::Kind kind, int fingerId, float x, float y) {
    Push({kind, fingerId, Vector3{x, y, 0.0f}});
}

void Input::Reset() {
    State().Clear();
    // Clear() leaves the multi-touch flag as it was, so it is set here on its own.
    State().SetMultiTouchEnabled(true);
}

}  // namespace engine
