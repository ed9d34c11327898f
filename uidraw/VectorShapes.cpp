/*
 * Builds slanted and round shapes from the canvas's upright rectangles and rounded panels.
 * AddPolygon slices a shape into thin horizontal rows, and AddBar uses it for the body of a line,
 * then rounds the ends with AddDisc.
 */
#include "uidraw/VectorShapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace uidraw {

void AddPolygon(engine::UiCanvas& canvas, std::span<const gui::Vec2> points,
                const engine::Color& color) {
    if (points.size() < 3) {
        return;
    }
    float top = std::numeric_limits<float>::max();
    float bottom = std::numeric_limits<float>::lowest();
    for (const gui::Vec2& p : points) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    for (float y = top; y < bottom; y += kRowHeight) {
        const float row = std::min(kRowHeight, bottom - y);
        const float middle = y + row * 0.5f;
        // Each row is one span from the leftmost to the rightmost crossing, so a notch in the side
        // of a concave outline would be filled in.
        float left = std::numeric_limits<float>::max();
        float right = std::numeric_limits<float>::lowest();
        for (std::size_t i = 0; i < points.size(); ++i) {
            const gui::Vec2 a = points[i];
            const gui::Vec2 b = points[(i + 1) % points.size()];
            // Horizontal edges also end here, so the division below never has a zero divisor.
            if ((a.y <= middle) == (b.y <= middle)) {
                continue;  // the edge does not cross this row
            }
            const float x = a.x + (middle - a.y) / (b.y - a.y) * (b.x - a.x);
            left = std::min(left, x);
            right = std::max(right, x);
        }
        if (right > left) {
            canvas.AddRect({left, y, right - left, row}, color);
        }
    }
}

void AddBar(engine::UiCanvas& canvas, gui::Vec2 from, gui::Vec2 to, float thickness,
            const engine::Color& color) {
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    const float half = thickness * 0.5f;
    if (length > 0.0f) {
        // Perpendicular to the bar and half its thickness long: from (0, 0) to (10, 0) with
        // thickness 4 it is (0, 2), giving corners at y = 2 and y = -2.
        const gui::Vec2 side{-dy / length * half, dx / length * half};
        const std::array<gui::Vec2, 4> corners{
            gui::Vec2{from.x + side.x, from.y + side.y}, gui::Vec2{to.x + side.x, to.y + side.y},
            gui::Vec2{to.x - side.x, to.y - side.y}, gui::Vec2{from.x - side.x, from.y - side.y}};
        AddPolygon(canvas, corners, color);
    }
    // The caps reach half the thickness past both ends; a bar of zero length is drawn by them
    // alone, as a dot.
    AddDisc(canvas, from, half, color);
    AddDisc(canvas, to, half, color);
}

void AddDisc(engine::UiCanvas& canvas, gui::Vec2 centre, float radius, const engine::Color& color) {
    canvas.AddRoundedRect({centre.x - radius, centre.y - radius, radius * 2, radius * 2}, radius,
                          color);
}

}  // namespace uidraw
