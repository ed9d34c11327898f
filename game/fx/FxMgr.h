#pragma once

#include "engine/Material.h"
#include "engine/Vector3.h"

namespace engine {
class GameObject;
}

namespace Vyx {

/// Places the effects of play. Pooled effects ("tx_hit", "FlyWord", "MagentChain") come from
/// the scene-object pool by name or are built from their model and given its name, so they are
/// filed under it when they come back. Each answers the effect object, or null (logged) when
/// its model is missing.
class FxMgr {
public:
    static constexpr const char* MERGE_FX = "tx_hit";
    static constexpr const char* BOMB_FX = "tx_ExplosionRoundFire";
    static constexpr const char* FLY_WORD = "FlyWord";
    static constexpr const char* MAGENT_CHAIN = "MagentChain";
    static constexpr float FLY_WORD_SCALE = 0.01f;
    static constexpr float FLY_WORD_SECONDS = 0.5f;

    static engine::GameObject* PlayMerge(const engine::Vector3& worldPos);
    /// The merge burst in the colour of the new number, and the new cube's `mesh` pops.
    static engine::GameObject* PlayMerge(const engine::Vector3& worldPos,
                                         const engine::Color& colour, engine::GameObject* mesh);
    /// Never pooled: the explosion removes itself.
    static engine::GameObject* PlayBomb(const engine::Vector3& worldPos);
    /// A "+value" label rising from worldPos to the world height `height`.
    static engine::GameObject* PlayFlyWord(int value, const engine::Vector3& worldPos,
                                           float height);
    /// The caller hands the link back to the pool when done.
    static engine::GameObject* PlayMagentChain(const engine::Vector3& startPos,
                                               engine::GameObject* target);

private:
    /// A pooled object of that name, else a fresh one from its model (still as built).
    static engine::GameObject* TakeOrCreate(const char* name, bool& created);
    static engine::GameObject* Create(const char* name);
};

}  // namespace Vyx
