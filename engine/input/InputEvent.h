#pragma once

#include "engine/Vector3.h"

namespace engine {

/// One raw pointer event as a backend (SDL, the script driver, a test) hands it in.
struct InputEvent {
    enum class Kind { MouseMove, MouseDown, MouseUp, TouchDown, TouchMove, TouchUp, TouchCancel };

    Kind kind = Kind::MouseMove;
    /// Mouse button (0 primary, 1 secondary, 2 middle) or finger id.
    int id = 0;
    Vector3 position{};
};

}  // namespace engine
