#include "app/LaunchGesture.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/ScriptReader.h"

namespace cl::app {
namespace {

/// Rows of the lower screen, where the lane lies below the windows' buttons, best first.
constexpr std::array<double, 9> kRows{1500, 1400, 1600, 1300, 1700, 1200, 1100, 1000, 900};

double OnScreenX(double x) {
    return std::clamp(x, 0.0, ScriptReader::kScreenWidth);
}

}  // namespace

std::optional<double> LaunchGesture::FreeRow(double fromX, double toX) const {
    for (const double y : kRows) {
        if (!view_.IsOverUi(fromX, y) && !view_.IsOverUi(toX, y)) {
            return y;
        }
    }
    return std::nullopt;
}

void LaunchGesture::Step(PointerPhase phase, const Point& at) {
    control_.Pointer(phase, at.x, at.y);
    control_.RunFrame();
}

LaunchGesture::Point LaunchGesture::Slide(Point finger, double laneX) {
    for (int move = 0; move < kMaxMoves; ++move) {
        const auto held = view_.Held();
        if (!held) {
            break;
        }
        const double error = laneX - held->pos.x;
        if (std::abs(error) <= kTolerance) {
            break;
        }
        const double nextX = OnScreenX(finger.x + error / kUnitsPerPixel);
        if (nextX == finger.x) {
            break;
        }
        finger.x = nextX;
        Step(PointerPhase::Move, finger);
        if (const auto after = view_.Held(); after && after->pos.x == held->pos.x) {
            break;  // the field refuses moves right now; lift and let it decide
        }
    }
    return finger;
}

std::optional<std::string> LaunchGesture::Perform(double laneX) {
    const auto held = view_.Held();
    const double travel = held ? (laneX - held->pos.x) / kUnitsPerPixel : 0.0;
    // Centre the finger's path on the screen so even the widest slide stays on it.
    const double startX = OnScreenX(ScriptReader::kScreenWidth / 2 - travel / 2);
    const auto row = FreeRow(startX, OnScreenX(startX + travel));
    if (!row) {
        return "launch: every point of the lane is covered by the UI";
    }
    Point finger{startX, *row};
    Step(PointerPhase::Down, finger);
    if (held) {
        finger = Slide(finger, laneX);
    }
    Step(PointerPhase::Up, finger);
    return std::nullopt;
}

}  // namespace cl::app
