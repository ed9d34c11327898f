/*
 * Answers overlap queries by walking a list of registered bodies and testing each one's
 * axis-aligned box. ItemBody adds and removes itself; Collect does the filtering both queries
 * share and leaves the shape test to the caller's lambda. The list holds weak-style references
 * that can turn null, so every reader checks them. Results are plain pointers that the caller does
 * not own.
 */
#include "game/play/PhysicsQuery.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "game/play/ItemBody.h"

namespace Vyx {
namespace {

struct NamedLayer {
    std::string_view name;
    int index;
};

// Layer numbers follow the usual engine layout: built-in layers first, the game's from 8 on.
constexpr std::array<NamedLayer, 3> kLayers{{{"Default", 0}, {"UI", 5}, {"Cube", 8}}};

// A function-local static is built on first use, so the list exists however early the first body
// registers.
std::vector<engine::Ref<ItemBody>>& Bodies() {
    static std::vector<engine::Ref<ItemBody>> bodies;
    return bodies;
}

bool InMask(int layer, int layerMask) {
    // The explicit test for kAllLayers also lets through a negative layer index, for which
    // LayerMask returns 0.
    return layerMask == PhysicsQuery::kAllLayers || (layerMask & PhysicsQuery::LayerMask(layer));
}

bool Overlaps(engine::Vector3 centerA, engine::Vector3 halfA, engine::Vector3 centerB,
              engine::Vector3 halfB) {
    // Boxes overlap only if they do so on all three axes; merely touching counts.
    return std::abs(centerA.x - centerB.x) <= halfA.x + halfB.x &&
           std::abs(centerA.y - centerB.y) <= halfA.y + halfB.y &&
           std::abs(centerA.z - centerB.z) <= halfA.z + halfB.z;
}

// Bounds of a turned box: each world axis gets the sum of the turned half-axes' reach.
engine::Vector3 TurnedHalfExtents(engine::Vector3 half, const engine::Quaternion& rotation) {
    // Half-size (1, 0.5, 0.5) turned 45 degrees about z reaches about 1.06 in x and y and 0.5 in
    // z. The bounds enclose the turned box, so a query can report a body that only its corners'
    // surroundings touch.
    const engine::Vector3 ax = rotation * engine::Vector3{half.x, 0.0f, 0.0f};
    const engine::Vector3 ay = rotation * engine::Vector3{0.0f, half.y, 0.0f};
    const engine::Vector3 az = rotation * engine::Vector3{0.0f, 0.0f, half.z};
    return {std::abs(ax.x) + std::abs(ay.x) + std::abs(az.x),
            std::abs(ax.y) + std::abs(ay.y) + std::abs(az.y),
            std::abs(ax.z) + std::abs(ay.z) + std::abs(az.z)};
}

template <class Test>
void Collect(int layerMask, std::vector<engine::GameObject*>& out, Test overlaps) {
    out.clear();
    for (const auto& ref : Bodies()) {
        const ItemBody* body = ref.Get();
        if (body == nullptr || !body->colliderEnabled() ||
            !body->gameObject().activeInHierarchy() ||
            !InMask(body->gameObject().layer(), layerMask)) {
            continue;
        }
        if (overlaps(body->transform().position(), body->HalfExtents())) {
            out.push_back(&body->gameObject());
        }
    }
}

}  // namespace

int PhysicsQuery::NameToLayer(std::string_view name) {
    for (const auto& layer : kLayers) {
        if (layer.name == name) {
            return layer.index;
        }
    }
    // LayerMask turns this -1 into an empty mask, so a query for an unknown name finds nothing.
    return -1;
}

void PhysicsQuery::OverlapBox(engine::Vector3 center, engine::Vector3 halfExtents,
                              const engine::Quaternion& rotation, int layerMask,
                              std::vector<engine::GameObject*>& out) {
    const engine::Vector3 bounds = TurnedHalfExtents(halfExtents, rotation);
    Collect(layerMask, out, [&](engine::Vector3 position, engine::Vector3 half) {
        return Overlaps(center, bounds, position, half);
    });
}

void PhysicsQuery::OverlapSphere(engine::Vector3 center, float radius, int layerMask,
                                 std::vector<engine::GameObject*>& out) {
    Collect(layerMask, out, [&](engine::Vector3 position, engine::Vector3 half) {
        // Clamping the centre to the box gives the box's nearest point, or the centre itself when
        // it lies inside. For a box of half-size 0.5 at the origin and a sphere at x = 3, that is
        // x = 0.5: 2.5 away, a miss at radius 2. The half-sizes must not be negative, as
        // std::clamp needs ordered bounds.
        const engine::Vector3 closest{
            std::clamp(center.x, position.x - half.x, position.x + half.x),
            std::clamp(center.y, position.y - half.y, position.y + half.y),
            std::clamp(center.z, position.z - half.z, position.z + half.z)};
        return (closest - center).sqrMagnitude() <= radius * radius;
    });
}

void PhysicsQuery::Register(ItemBody& body) {
    // There is no check for duplicates: a body registered twice would be reported twice.
    Bodies().emplace_back(&body);
}

void PhysicsQuery::Unregister(const ItemBody& body) {
    auto& bodies = Bodies();
    std::erase_if(bodies, [&](const engine::Ref<ItemBody>& ref) {
        const ItemBody* held = ref.Get();
        // Entries whose body is already gone are swept out on the same pass.
        return held == nullptr || held == &body;
    });
}

}  // namespace Vyx
