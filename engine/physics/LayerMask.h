#pragma once

#include <initializer_list>
#include <string_view>

namespace engine {

/// Named layers of the fixed layer table (GameObject::layer() holds the index):
///   0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI", 8 "Cube".
/// Layer masks are bit sets of layer indices (bit n = layer n).
class LayerMask {
public:
    static constexpr int kLayerCount = 32;

    /// Index of a named layer, or -1 (logged) for a name that is not in the table.
    static int NameToLayer(std::string_view name);
    /// Name of a layer index, or "" for an unnamed or out-of-range index.
    static std::string_view LayerToName(int layer);
    /// Mask of the named layers; unknown names are logged and left out.
    static int GetMask(std::initializer_list<std::string_view> names);
    /// Whether `layer` is in `mask` (false for an out-of-range layer).
    static bool Contains(int mask, int layer);
};

}  // namespace engine
