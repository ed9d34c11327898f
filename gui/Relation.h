#pragma once

#include <memory>

namespace gui {

class GObject;

/// How an object follows another one when that one changes size.
enum class RelationType {
    Size,    ///< width and height change by the same amount as the target's
    Width,   ///< width only
    Height,  ///< height only
    Center,  ///< stays centred on the target, both ways
    Middle,  ///< keeps its distance from the target's vertical middle (moves by half the growth)
    Bottom,  ///< keeps its distance from the target's bottom edge
};

struct Relation {
    std::weak_ptr<GObject> target;
    RelationType type;
};

}  // namespace gui
