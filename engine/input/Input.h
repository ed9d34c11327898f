#pragma once

#include "engine/input/InputEvent.h"
#include "engine/input/InputState.h"
#include "engine/input/Touch.h"

namespace engine {

/// The process's pointer input, read the way game code reads it. Backends and drivers push
/// events at any time of the frame; the engine's input hook turns them into the next frame's
/// state. Main thread only.
class Input {
public:
    /// Makes the engine advance the input at the start of every frame (its input hook).
    static void AttachToEngine();

    static void Push(const InputEvent& event) { State().Push(event); }
    static void PushMouseMove(float x, float y);
    static void PushMouseDown(int button, float x, float y);
    static void PushMouseUp(int button, float x, float y);
    static void PushTouch(InputEvent::Kind kind, int fingerId, float x, float y);

    static const Vector3& mousePosition() { return State().mousePosition(); }
    static bool GetMouseButtonDown(int button) { return State().GetMouseButtonDown(button); }
    static bool GetMouseButton(int button) { return State().GetMouseButton(button); }
    static bool GetMouseButtonUp(int button) { return State().GetMouseButtonUp(button); }
    static int touchCount() { return State().touchCount(); }
    static Touch GetTouch(int index) { return State().GetTouch(index); }
    static bool multiTouchEnabled() { return State().multiTouchEnabled(); }
    static void SetMultiTouchEnabled(bool enabled) { State().SetMultiTouchEnabled(enabled); }

    /// Starts the next frame's state; the engine's hook calls it, tests may call it by hand.
    static void Advance() { State().Advance(); }
    /// Forgets all input and switches multi-touch back on, for tests.
    static void Reset();

    static InputState& State();
};

}  // namespace engine
