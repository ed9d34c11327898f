#include "game/play/PhysicUtil.h"

#include <vector>

#include "engine/GameObject.h"
#include "game/play/ItemBody.h"
#include "game/play/PhysicsQuery.h"

namespace Vyx {

void PhysicUtil::AddExplosionVelocity(engine::Vector3 targetPos, engine::Vector3 velocity,
                                      float radius, std::string_view layName,
                                      engine::Vector3 angularVelocity) {
    const int layer = PhysicsQuery::NameToLayer(layName);
    if (layer < 0) {
        return;
    }
    std::vector<engine::GameObject*> found;
    PhysicsQuery::OverlapSphere(targetPos, radius, PhysicsQuery::LayerMask(layer), found);
    for (engine::GameObject* object : found) {
        if (auto* body = object->GetComponent<ItemBody>()) {
            body->SetVelocity(velocity);
            body->SetAngularVelocity(angularVelocity);
        }
    }
}

}  // namespace Vyx
