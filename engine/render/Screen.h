#pragma once

#include "engine/Vector3.h"

namespace engine {

/// The screen the game draws on, in pixels (1080 x 1920 until the platform says otherwise).
class Screen {
public:
    /// The part of the screen clear of notches and rounded corners, in pixels from the top left.
    struct SafeArea {
        float x = 0.0f;
        float y = 0.0f;
        float width = 0.0f;
        float height = 0.0f;
    };

    static int width();
    static int height();
    /// Sizes below 1 are refused; the safe area becomes the whole screen.
    static void SetSize(int width, int height);
    static SafeArea safeArea();
    static void SetSafeArea(SafeArea area);
};

}  // namespace engine
