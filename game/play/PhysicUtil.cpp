/*
 * Gives every rigid body that a sphere reaches on one named layer the same velocity and spin.
 */
#include "game/play/PhysicUtil.h"

#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace Vyx {

void PhysicUtil::AddExplosionVelocity(engine::Vector3 targetPos, engine::Vector3 velocity,
                                      float radius, std::string_view layName,
                                      engine::Vector3 angularVelocity) {
    const int layer = engine::LayerMask::NameToLayer(layName);
    // An unknown name gives a negative index, which must not reach the shift below.
    if (layer < 0) {
        return;
    }
    std::vector<engine::Collider*> found;
    engine::Physics::OverlapSphere(targetPos, radius, 1 << layer, found);
    for (const engine::Collider* collider : found) {
        // Static colliders have no body and are passed over. A body found through several
        // colliders just gets the same values again.
        if (engine::Rigidbody* body = collider->attachedRigidbody()) {
            body->SetVelocity(velocity);
            body->SetAngularVelocity(angularVelocity);
        }
    }
}

}  // namespace Vyx
