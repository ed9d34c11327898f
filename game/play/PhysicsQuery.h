#pragma once

#include <string_view>
#include <vector>

#include "engine/Quaternion.h"
#include "engine/Vector3.h"

namespace engine {
class GameObject;
}

namespace Vyx {

class ItemBody;

/// Overlap queries and named layers for the field. The one place to switch to the engine's
/// queries once they are there; until then it tests the field's own bodies, box against box
/// by their axis-aligned bounds. Results come in the order the bodies were created, without
/// disabled colliders; `out` is cleared and refilled, so a caller can keep one buffer.
class PhysicsQuery {
public:
    static constexpr int kAllLayers = -1;

    /// Layer index of a name; -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    /// Mask bit of a layer index.
    static int LayerMask(int layer) { return layer < 0 ? 0 : (1 << layer); }

    static void OverlapBox(engine::Vector3 center, engine::Vector3 halfExtents,
                           const engine::Quaternion& rotation, int layerMask,
                           std::vector<engine::GameObject*>& out);
    static void OverlapSphere(engine::Vector3 center, float radius, int layerMask,
                              std::vector<engine::GameObject*>& out);

    /// Bodies enter and leave the queries with their lifetime.
    static void Register(ItemBody& body);
    static void Unregister(const ItemBody& body);
};

}  // namespace Vyx
