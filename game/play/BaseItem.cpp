/*
 * Gives field items their shared body handling: Awake looks up the renderer, body, collider and
 * trail once, and the other methods reach them through those references. An item without a body or
 * trail still works as an object, since each access tests for null and then does nothing or
 * answers zero.
 */
#include "game/play/BaseItem.h"

#include "data/GameData.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/play/PhysicsMgr.h"

namespace Vyx {

void BaseItem::Awake() {
    gameData = &GameData::Instance();
    meshRenderer_ = gameObject().GetComponentInChildren<engine::MeshRenderer>(true);
    body_ = gameObject().GetComponent<engine::Rigidbody>();
    collider_ = gameObject().GetComponent<engine::BoxCollider>();
    if (!body_ || !collider_) {
        engine::Log::Error("BaseItem: " + gameObject().name() + " has no body; it cannot move");
    }
    // The trail is optional and looked up by child name; it starts hidden until Move shows it.
    if (engine::Transform* trail = transform().Find("trail")) {
        trail_ = &trail->gameObject();
    }
    SetTrailVisible(false);
}

// Stops the body, so an item enabled again does not carry on with its old motion.
void BaseItem::OnDisable() {
    if (engine::Rigidbody* body = Rigidbody()) {
        body->SetVelocity(engine::Vector3::zero());
        body->SetAngularVelocity(engine::Vector3::zero());
    }
}

// Replaces the velocity instead of adding to it, so earlier motion does not change the shot.
void BaseItem::Move() {
    SetVelocity(engine::Vector3::forward() * PhysicsMgr::ShotVelocity());
    SetTrailVisible(true);
}

void BaseItem::Jump(engine::Vector3 /*targetPos*/, float /*duration*/, int /*count*/) {}

void BaseItem::SetTrailVisible(bool visible) const {
    if (engine::GameObject* trail = trail_.Get()) {
        trail->SetActive(visible);
    }
}

engine::Vector3 BaseItem::Velocity() const {
    const engine::Rigidbody* body = Rigidbody();
    return body != nullptr ? body->velocity() : engine::Vector3::zero();
}

void BaseItem::SetVelocity(engine::Vector3 velocity) const {
    if (engine::Rigidbody* body = Rigidbody()) {
        body->SetVelocity(velocity);
    }
}

void BaseItem::SetKinematic(bool kinematic) const {
    if (engine::Rigidbody* body = Rigidbody()) {
        body->SetIsKinematic(kinematic);
    }
}

}  // namespace Vyx
