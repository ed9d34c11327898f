#pragma once

// Internal to engine/physics.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <optional>

#include "engine/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

/// One collider's presence in the Bullet world.
struct PhysicsBody {
    enum class Kind { Static, Dynamic, Kinematic };

    /// Stable for the body's life, never reused within a world; orders contacts and queries.
    std::uint32_t id = 0;
    Ref<Collider> collider;
    /// Empty for a static body.
    Ref<Rigidbody> rigidbody;
    Kind kind = Kind::Static;
    /// The shape it was built from and the transform scale applied to it.
    ColliderShape localShape;
    Vector3 scale = Vector3::one();
    /// Scaled extents of the built shape (boxes) or its radius (spheres).
    Vector3 halfExtents;
    float radius = 0.0f;
    /// Transform pose last given to or taken from the body; a difference means a move.
    Vector3 syncedPosition;
    Quaternion syncedRotation;
    /// Linear velocity as the step began: contacts report the speed of the impact.
    Vector3 velocityBeforeStep;
    /// Awake after the previous step: its last movement still needs writing back.
    bool wasAwake = true;
    /// Held in place, so that rebuilding a body (a scale tween does it every step) allocates
    /// neither shape nor body. `shape` is whichever of the two is built.
    std::optional<btBoxShape> box;
    std::optional<btSphereShape> sphere;
    btCollisionShape* shape = nullptr;
    std::optional<btRigidBody> body;
};

}  // namespace engine
