#pragma once

namespace Vyx {

/// The effect models of play, registered with engine::Prefabs under their resource paths:
/// "tx_hit", "tx_ExplosionRoundFire", "FlyWord" and "MagentChain".
class FxPrefabs {
public:
    /// Seconds before each pooled effect goes back to the pool; the label covers its 0.5 s rise
    /// and 0.2 s fade.
    static constexpr float HIT_SECONDS = 0.5f;
    static constexpr float FLY_WORD_SECONDS = 0.8f;
    static constexpr float EXPLOSION_SECONDS = 1.0f;

    static void Register();
};

}  // namespace Vyx
