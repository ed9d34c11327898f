#pragma once

#include <string_view>

#include "engine/Material.h"
#include "engine/gl/UiCanvas.h"

namespace uidraw {

/// A picture of a theme's scenery ("scenery_1" spring, 2 summer, 3 autumn, 4 winter, 5 plain):
/// the lane seen from the launch line with a few cubes on it, the theme's ground, its trees,
/// rocks and snow, in the colours of the 3-D scene, filling `rect`. False for another name.
bool AddScenery(engine::UiCanvas& canvas, const engine::UiRect& rect, std::string_view name,
                const engine::Color& tint, bool grayed);

}  // namespace uidraw
