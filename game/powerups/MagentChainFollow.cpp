/*
 * Stretches a link from its own position to its target. Attach and the late update share one
 * routine, which reads the target afresh and leaves the link as it is once that is gone.
 */
#include "game/powerups/MagentChainFollow.h"

#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/Transform.h"
#include "game/fx/MagentChain.h"

namespace Vyx {

MagentChain* MagentChainFollow::Attach(engine::GameObject& link) {
    auto* chain = link.GetComponent<MagentChain>();
    if (chain == nullptr) {
        return nullptr;
    }
    // A link reused from the pool already carries the component; a second one would repeat the
    // work.
    if (link.GetComponent<MagentChainFollow>() == nullptr) {
        link.AddComponent<MagentChainFollow>();
    }
    Stretch(*chain);
    return chain;
}

void MagentChainFollow::Stretch(MagentChain& chain) {
    const engine::GameObject* target = chain.target.Get();
    if (target == nullptr) {
        return;
    }
    engine::Transform& link = chain.transform();
    const engine::Vector3 gap = target->transform().position() - link.position();
    const float distance = gap.magnitude();
    link.SetLocalScale({1.0f, 1.0f, distance});
    // A gap of (3, 0, 4) gives a z scale of 5; a zero gap has no direction, so the old rotation
    // stays.
    if (distance > 0.0f) {
        link.SetRotation(engine::Quaternion::LookRotation(gap));
    }
}

void MagentChainFollow::LateUpdate() {
    if (auto* chain = GetComponent<MagentChain>()) {
        Stretch(*chain);
    }
}

}  // namespace Vyx
