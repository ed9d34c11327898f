/*
 * Resolves layer names and indices through one small constant table and packs indices into 32-bit
 * masks.
 */
#include "engine/physics/LayerMask.h"

#include <array>
#include <string>

#include "engine/Log.h"

namespace engine {
namespace {

struct NamedLayer {
    int index;
    std::string_view name;
};

constexpr std::array<NamedLayer, 6> kLayers{{
    {0, "Default"},
    {1, "TransparentFX"},
    {2, "Ignore Raycast"},
    {4, "Water"},
    {5, "UI"},
    {8, "Cube"},
}};

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    for (const NamedLayer& layer : kLayers) {
        if (layer.name == name) {
            return layer.index;
        }
    }
    Log::Error("LayerMask: no layer named \"" + std::string(name) + "\"");
    return -1;
}

std::string_view LayerMask::LayerToName(int layer) {
    for (const NamedLayer& named : kLayers) {
        if (named.index == layer) {
            return named.name;
        }
    }
    return {};
}

// "Water" and "UI" set bits 4 and 5, giving 16 + 32 = 48. An empty list gives 0, a mask that
// contains no layer.
int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        // An unknown name comes back as -1, and shifting by a negative count is undefined.
        if (layer >= 0) {
            mask |= 1u << layer;
        }
    }
    return static_cast<int>(mask);
}

// The range check must precede the shift, which is undefined for counts of 32 and up.
bool LayerMask::Contains(int mask, int layer) {
    if (layer < 0 || layer >= kLayerCount) {
        return false;
    }
    return (static_cast<unsigned>(mask) & (1u << layer)) != 0;
}

}  // namespace engine
