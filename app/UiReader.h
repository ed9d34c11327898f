#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/GameControl.h"
#include "app/GameView.h"
#include "app/UiPath.h"

namespace cl::app {

/// The UI root as the driver sees it: windows on screen, elements by path, hit tests, touches.
class UiReader {
public:
    /// Names of the game windows on the root and visible, bottom to top.
    static std::vector<std::string> WindowsOnScreen();
    /// The element `path` leads to, or nothing when a step is missing.
    static std::optional<UiElement> Find(const UiPath& path);
    /// A touch at this root point would be caught by the UI.
    static bool IsOverUi(double x, double y);
    /// Where the UI root lands on the screen it was last fitted to.
    static ScreenPlace Screen();
    /// Hands a pointer event at a root point to the root (presses, releases, button clicks).
    static void Touch(PointerPhase phase, double x, double y);
};

}  // namespace cl::app
