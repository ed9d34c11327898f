#pragma once

#include <optional>
#include <string>

#include "app/GameControl.h"
#include "app/GameView.h"

namespace cl::app {

/// A finger launching the held item: down on a free point of the lane, sideways until the item
/// stands at the asked lane position, up. Pointer points are root coordinates; in the headless
/// run the screen is the 1080 x 1920 root itself, so one root point is one screen pixel.
class LaunchGesture {
public:
    /// Sideways world units per screen pixel of finger travel (the touch input's speed).
    static constexpr double kUnitsPerPixel = 0.005;
    /// Close enough to the asked position: a fifth of a pixel of finger travel.
    static constexpr double kTolerance = kUnitsPerPixel / 5.0;
    /// Moves tried before the finger lifts wherever the item stands.
    static constexpr int kMaxMoves = 8;

    LaunchGesture(GameView& view, GameControl& control) : view_(view), control_(control) {}

    /// Launches towards lane position `laneX` (a tap on the lane with nothing held). Answers an
    /// error text when no point of the lane is free of UI.
    std::optional<std::string> Perform(double laneX);

private:
    struct Point {
        double x;
        double y;
    };

    /// A height at which both ends of the finger's path lie outside every UI element.
    std::optional<double> FreeRow(double fromX, double toX) const;
    void Step(PointerPhase phase, const Point& at);
    /// Drags until the held item stands at `laneX`; answers the finger's last point.
    Point Slide(Point finger, double laneX);

    GameView& view_;
    GameControl& control_;
};

}  // namespace cl::app
