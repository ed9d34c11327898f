/*
 * Fetches effect objects, places them and sets them going. Pooled effects go through TakeOrCreate,
 * which tries the pool before building from the model; the bomb goes straight to Create. Playing
 * and timed release are left to the components on the object, which restart when it is activated.
 * That makes the order of activating and filling in an object matter.
 */
#include "game/fx/FxMgr.h"

#include "engine/BlockPool.h"
#include "engine/GameObject.h"
#include "engine/Prefabs.h"
#include "framework/GameObjectPool.h"
#include "game/fx/EffectPulse.h"
#include "game/fx/FlyWord.h"
#include "game/fx/MagentChain.h"
#include "game/fx/ScalePunch.h"

#include <string>
#include <vector>

namespace Vyx {

engine::GameObject* FxMgr::Create(const char* name) {
    engine::GameObject* object = engine::Prefabs::Instantiate(name);
    if (object != nullptr) {
        object->SetName(name);
    }
    return object;
}

// Tells the caller through created whether the object is new, so that one-time setup can be
// skipped for pooled ones. It is also true when building failed, so callers test the pointer
// first.
engine::GameObject* FxMgr::TakeOrCreate(const char* name, bool& created) {
    created = false;
    if (engine::GameObject* pooled = GameObjectPool::Instance().Get(name)) {
        return pooled;
    }
    created = true;
    return Create(name);
}

engine::GameObject* FxMgr::PlayMerge(const engine::Vector3& worldPos) {
    bool created = false;
    engine::GameObject* fx = TakeOrCreate(MERGE_FX, created);
    if (fx == nullptr) {
        return nullptr;
    }
    // Activation restarts the pulses and the release countdown. The pulses move in local space, so
    // placing the root afterwards carries them along.
    fx->SetActive(true);
    fx->transform().SetPosition(worldPos);
    return fx;
}

engine::GameObject* FxMgr::PlayMerge(const engine::Vector3& worldPos, const engine::Color& colour,
                                     engine::GameObject* mesh) {
    if (mesh != nullptr) {
        // The punch component is added on the first merge and reused later, so a mesh does not
        // collect several that would each scale it. The pop happens even if the burst's model is
        // missing.
        auto* punch = mesh->GetComponent<ScalePunch>();
        (punch != nullptr ? *punch : mesh->AddComponent<ScalePunch>()).Play();
    }
    engine::GameObject* fx = PlayMerge(worldPos);
    if (fx == nullptr) {
        return nullptr;
    }
    // The flash and chips take the colour, lifted towards white so the burst glows; sparks stay.
    const engine::Color glow{0.55f * colour.r + 0.45f, 0.55f * colour.g + 0.45f,
                             0.55f * colour.b + 0.45f, 1.0f};
    std::vector<EffectPulse*, engine::PoolAllocator<EffectPulse*>> pieces;
    fx->GetComponentsInChildren(pieces);
    for (EffectPulse* piece : pieces) {
        const std::string& name = piece->gameObject().name();
        // These names must match the ones BuildHit gives its pieces; a renamed piece would keep
        // its old colour without any error.
        if (name == "flash") {
            piece->SetTint(glow);
        } else if (name.starts_with("chip")) {
            piece->SetTint(colour);
        }
    }
    return fx;
}

engine::GameObject* FxMgr::PlayBomb(const engine::Vector3& worldPos) {
    engine::GameObject* fx = Create(BOMB_FX);
    if (fx != nullptr) {
        fx->transform().SetPosition(worldPos);
    }
    return fx;
}

engine::GameObject* FxMgr::PlayFlyWord(int value, const engine::Vector3& worldPos, float height) {
    bool created = false;
    engine::GameObject* word = TakeOrCreate(FLY_WORD, created);
    if (word == nullptr) {
        return nullptr;
    }
    if (created) {
        // Done once per object: a pooled label was already scaled when it was built.
        word->transform().SetLocalScale(engine::Vector3::one() * FLY_WORD_SCALE);
    }
    // Activation starts the label's release countdown, so Show follows at once to fit the rise and
    // fade inside it.
    word->SetActive(true);
    if (auto* flyWord = word->GetComponent<FlyWord>()) {
        flyWord->Show(value, worldPos, height, FLY_WORD_SECONDS, nullptr);
    }
    return word;
}

engine::GameObject* FxMgr::PlayMagentChain(const engine::Vector3& startPos,
                                           engine::GameObject* target) {
    bool created = false;
    engine::GameObject* link = TakeOrCreate(MAGENT_CHAIN, created);
    if (link == nullptr) {
        return nullptr;
    }
    // Start and target are set before activation, so a pooled link does not reappear with those of
    // its last use.
    link->transform().SetPosition(startPos);
    if (auto* chain = link->GetComponent<MagentChain>()) {
        chain->target = engine::Ref<engine::GameObject>(target);
    }
    link->SetActive(true);
    return link;
}

}  // namespace Vyx
