#pragma once

#include <string_view>

#include "engine/Material.h"
#include "engine/gl/UiCanvas.h"

namespace uidraw {

/// Draws the icon a picture URL names ("icon_bomb", "icon_magnet", "icon_setting", "icon_skin",
/// "icon_debug", "icon_video", "icon_hand", "icon_close", "icon_lock"; a folder before the name
/// is ignored) from discs, rounded panels and slanted shapes, fitted square and centred in
/// `rect`, or a theme's scenery ("scenery_1" to "scenery_5") filling `rect`; each part's colour
/// multiplied by `tint` and grey when `grayed`. False, drawing nothing, for a name that has no
/// drawing of its own.
bool AddPictureIcon(engine::UiCanvas& canvas, const engine::UiRect& rect, std::string_view url,
                    const engine::Color& tint, bool grayed);

}  // namespace uidraw
