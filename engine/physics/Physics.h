#pragma once

#include <functional>
#include <vector>

#include "engine/Quaternion.h"
#include "engine/Vector3.h"

namespace engine {

class Collider;

/// The physics world as game code sees it. Install() once at start-up (tests after each
/// Engine::Reset); the world then steps with the engine's fixed step (0.02 s).
class Physics {
public:
    static constexpr int kAllLayers = ~0;

    /// Creates the world and hands it to the engine; does nothing if one is installed.
    static void Install();
    static bool IsInstalled();

    /// While off, Step does nothing: bodies keep positions and velocities, no contacts.
    static bool autoSimulation();
    static void SetAutoSimulation(bool on);
    /// (0, -9.81, 0) by default.
    static Vector3 gravity();
    static void SetGravity(const Vector3& gravity);

    /// Colliders on a layer of `layerMask` whose volume reaches into the sphere (touching
    /// counts), in creation order of their bodies. Pointers stay valid until the frame ends.
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                                int layerMask = kAllLayers);
    /// Same for a box of `halfExtents` turned by `orientation`.
    static std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                             const Quaternion& orientation = Quaternion::identity(),
                                             int layerMask = kAllLayers);
    /// Allocation-free forms: `out` is cleared and filled.
    static void OverlapSphere(const Vector3& center, float radius, int layerMask,
                              std::vector<Collider*>& out);
    /// Keeps only the colliders `accept` (when set) takes, asked before the exact shape test: a
    /// caller after a few of many neighbours spares the test for the rest.
    using ColliderFilter = std::function<bool(const Collider&)>;
    static void OverlapBox(const Vector3& center, const Vector3& halfExtents,
                           const Quaternion& orientation, int layerMask,
                           std::vector<Collider*>& out, const ColliderFilter& accept = nullptr);

    /// Moves bodies to transforms changed since the last step (queries and Step do it first).
    static void SyncTransforms();
};

}  // namespace engine
