#pragma once

#include <span>

#include "engine/Material.h"
#include "engine/gl/UiCanvas.h"
#include "gui/Geometry.h"

namespace uidraw {

/// Rows of the 2-D pass's rectangles make slanted shapes: each row of `kRowHeight` canvas
/// units is one rectangle spanning the shape at the row's middle.
inline constexpr float kRowHeight = 1.0f;

/// A filled convex polygon (points in order, canvas units).
void AddPolygon(engine::UiCanvas& canvas, std::span<const gui::Vec2> points,
                const engine::Color& color);

/// A straight bar from `from` to `to`, `thickness` wide, with round ends.
void AddBar(engine::UiCanvas& canvas, gui::Vec2 from, gui::Vec2 to, float thickness,
            const engine::Color& color);

/// A disc of that centre and radius.
void AddDisc(engine::UiCanvas& canvas, gui::Vec2 centre, float radius, const engine::Color& color);

}  // namespace uidraw
