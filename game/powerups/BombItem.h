#pragma once

#include "game/play/BaseItem.h"

namespace engine {
struct Collision;
}

namespace Vyx {

class Cube;

/// The bomb on the lane. Launched like a cube; at its first contact with a cube or a wall it
/// removes the cubes within reach, adds their numbers to the score, flings their neighbours up,
/// hands out the next cube and destroys itself.
class BombItem : public BaseItem {
public:
    /// Cubes reaching into this sphere around the bomb are removed.
    static constexpr float kBlastRadius = 0.8f;
    /// Cubes reaching into this sphere around a removed cube are flung.
    static constexpr float kFlingRadius = 0.7f;
    static constexpr float kFlingSpeed = 8.0f;
    static constexpr float kFlingSpin = 300.0f;
    /// The rising "+n" label climbs this far above its cube.
    static constexpr float kFlyWordRise = 4.0f;
    static constexpr int kVibrateMs = 20;

    BombItem() : BaseItem(ItemType::Bomb) {}

    void Move() override;
    bool HasExploded() const { return exploded_; }
    bool IsSpent() const override { return exploded_; }

protected:
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void Explode();
    void BlowUp(Cube& cube) const;

    bool launched_ = false;
    bool exploded_ = false;
};

}  // namespace Vyx
