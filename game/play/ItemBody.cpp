/*
 * Keeps a body listed in PhysicsQuery from Awake to OnDestroy and derives its world half-size from
 * the scale: size 1 at scale 2 gives 1.
 */
#include "game/play/ItemBody.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "game/play/PhysicsQuery.h"

namespace Vyx {

void ItemBody::Awake() {
    PhysicsQuery::Register(*this);
}

void ItemBody::OnDestroy() {
    PhysicsQuery::Unregister(*this);
}

engine::Vector3 ItemBody::HalfExtents() const {
    return engine::Vector3::Scale(settings_.size, transform().lossyScale()) * 0.5f;
}

}  // namespace Vyx
