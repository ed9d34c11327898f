/*
 * Checks arguments and the presence of a world, then forwards each call to the current
 * PhysicsWorld. Reading settings and SyncTransforms stay silent without a world, while setters and
 * queries log an error through WorldFor. The returning query forms wrap the ones that fill a
 * caller's vector.
 */
#include "engine/physics/Physics.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

// Returns null after logging, so callers still have to test the result. `what` is the bare method
// name used in the message.
PhysicsWorld* WorldFor(const char* what) {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (world == nullptr) {
        Log::Error(std::string("Physics::") + what + ": no physics world installed");
    }
    return world;
}

bool IsFinite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

// The PhysicsWorld constructor makes itself current, so a second call finds it and leaves it
// alone. The engine takes ownership.
void Physics::Install() {
    if (PhysicsWorld::Current() == nullptr) {
        Engine::Instance().SetPhysics(std::make_unique<PhysicsWorld>());
    }
}

bool Physics::IsInstalled() {
    return PhysicsWorld::Current() != nullptr;
}

bool Physics::autoSimulation() {
    const PhysicsWorld* world = PhysicsWorld::Current();
    return world != nullptr && world->autoSimulation();
}

void Physics::SetAutoSimulation(bool on) {
    if (PhysicsWorld* world = WorldFor("SetAutoSimulation"); world != nullptr) {
        world->SetAutoSimulation(on);
    }
}

Vector3 Physics::gravity() {
    const PhysicsWorld* world = PhysicsWorld::Current();
    return world != nullptr ? world->gravity() : Vector3::zero();
}

// A NaN or infinite gravity would spread into the velocity and position of the bodies it acts on,
// so the old value is kept.
void Physics::SetGravity(const Vector3& gravity) {
    if (!IsFinite(gravity)) {
        Log::Error("Physics::SetGravity: gravity that is not finite refused");
        return;
    }
    if (PhysicsWorld* world = WorldFor("SetGravity"); world != nullptr) {
        world->SetGravity(gravity);
    }
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask) {
    std::vector<Collider*> out;
    OverlapSphere(center, radius, layerMask, out);
    return out;
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, int layerMask) {
    std::vector<Collider*> out;
    OverlapBox(center, halfExtents, orientation, layerMask, out);
    return out;
}

void Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                            std::vector<Collider*>& out) {
    // Cleared before the checks, so a refused query or a missing world leaves an empty result and
    // not the previous one.
    out.clear();
    if (!IsFinite(center) || !(radius >= 0.0f) || !std::isfinite(radius)) {
        Log::Error("Physics::OverlapSphere: bad centre or radius, nothing found");
        return;
    }
    if (PhysicsWorld* world = WorldFor("OverlapSphere"); world != nullptr) {
        world->OverlapSphere({center, radius}, layerMask, out);
    }
}

void Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                         const Quaternion& orientation, int layerMask, std::vector<Collider*>& out,
                         const ColliderFilter& accept) {
    out.clear();
    // Finiteness is tested first because a NaN extent would pass the `< 0` comparisons. Zero
    // extents are accepted.
    if (!IsFinite(center) || !IsFinite(halfExtents) || halfExtents.x < 0.0f ||
        halfExtents.y < 0.0f || halfExtents.z < 0.0f) {
        Log::Error("Physics::OverlapBox: bad centre or extents, nothing found");
        return;
    }
    if (PhysicsWorld* world = WorldFor("OverlapBox"); world != nullptr) {
        // The overlap maths treats the rotated axes as unit vectors, so a scaled quaternion has to
        // be normalized here.
        world->OverlapBox({center, halfExtents, orientation.normalized()}, layerMask, out, accept);
    }
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* world = PhysicsWorld::Current(); world != nullptr) {
        world->SyncTransforms();
    }
}

}  // namespace engine
