#pragma once

#include <optional>
#include <string_view>

#include "engine/Material.h"
#include "engine/gl/UiCanvas.h"
#include "gui/Geometry.h"

namespace uidraw {

/// The colour a picture is shown in when it has no bitmap: picked from its name (backgrounds
/// dark, buttons warm, closes red, coins gold, frames light), else a fixed colour per name.
engine::Color PanelColorFor(std::string_view url);

/// The element's colour as the 2-D pass takes it, faded by `alpha` and grey when `grayed`.
engine::Color ToCanvas(const gui::Color& color, float alpha, bool grayed);

/// `color` multiplied by `tint`, grey when `grayed`.
engine::Color Tinted(const engine::Color& color, const engine::Color& tint, bool grayed);

/// The part of `a` inside `b`; all of `a` without `b`.
engine::UiRect Intersect(const engine::UiRect& a, const std::optional<engine::UiRect>& b);

/// Corner radius of a rounded panel of that size.
float PanelRadius(const engine::UiRect& rect);

/// An icon drawn from shapes: a lighter disc on a rounded panel.
void AddIcon(engine::UiCanvas& canvas, const engine::UiRect& rect, const engine::Color& color);

}  // namespace uidraw
