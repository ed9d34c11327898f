/*
 * Keeps a collider's presence in the current physics world in step with its life: enabling
 * registers it, disabling or destruction unregisters it, and a shape or material change rebuilds
 * the body it has.
 */
#include "engine/physics/Collider.h"

#include "engine/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::~Collider() {
    // OnDisable normally took the body out already.
    if (PhysicsWorld* world = PhysicsWorld::Current(); world != nullptr && bodyId_ != 0) {
        world->Unregister(*this);
    }
}

void Collider::SetMaterial(const PhysicMaterial& material) {
    material_ = material;
    ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    return GetComponent<Rigidbody>();
}

void Collider::OnEnable() {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (world == nullptr) {
        Log::Error("Physics: collider of \"" + gameObject().name() +
                   "\" enabled with no physics world; call Physics::Install() first");
        // No retry follows here: it stays without a body until OnEnable() runs again.
        return;
    }
    world->Register(*this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Current(); world != nullptr) {
        world->Unregister(*this);
    }
}

void Collider::ShapeChanged() {
    // Without a body there is nothing to rebuild; only the stored values change.
    if (PhysicsWorld* world = PhysicsWorld::Current(); world != nullptr && bodyId_ != 0) {
        world->Rebuild(*this);
    }
}

}  // namespace engine
