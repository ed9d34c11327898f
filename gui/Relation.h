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
};

struct Relation {
    std::weak_ptr<GObject> target;
    RelationType type;
};

}  // namespace gui
