#pragma once

namespace Vyx {

/// How the window manager treats a window when it closes.
enum class FWindowType : int {
    NotDestory = 0,  ///< hidden and kept for the next opening
    PopUp = 1,       ///< destroyed; counts as a pop-up for the physics pause
};

/// How a window is sized on the UI root.
enum class FWindowSize : int {
    Full = 0,    ///< the root's size, following it
    Center = 1,  ///< its designed size, centred on the root
};

}  // namespace Vyx
