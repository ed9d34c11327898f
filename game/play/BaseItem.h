#pragma once

#include <vector>

#include "data/CubeMatrix.h"
#include "data/ItemType.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"

namespace engine {
class BoxCollider;
class MeshRenderer;
class Rigidbody;
}  // namespace engine

namespace Vyx {

class Cube;
class GameData;

/// A field item's body: cube, bomb or magnet. Holds what the field needs of every item (its
/// kind, whether it is held or flying, whether it is merging, its body, renderer and trail).
class BaseItem : public engine::Component {
public:
    explicit BaseItem(ItemType type = ItemType::Cube) : itemType(type) {}

    ItemType itemType;

    bool IsControlling() const { return isControlling_; }
    void SetIsControlling(bool value) { isControlling_ = value; }
    bool IsMerging() const { return isMerging_; }
    void SetIsMerging(bool value) { isMerging_ = value; }

    engine::MeshRenderer* meshRenderer() const { return meshRenderer_.Get(); }
    /// Null only on a model built without them (logged when the item wakes).
    engine::Rigidbody* Rigidbody() const { return body_.Get(); }
    engine::BoxCollider* m_Collider() const { return collider_.Get(); }
    engine::GameObject* trail() const { return trail_.Get(); }

    /// The launch: forward at the shot speed, trail on.
    virtual void Move();
    /// A drop with bounces; items other than cubes do not drop.
    virtual void Jump(engine::Vector3 targetPos, float duration, int count);
    /// A launched power-up that has begun its work (blown, or begun to pull) is spent; one still
    /// on its way is not. Cubes are never spent.
    virtual bool IsSpent() const { return false; }

    /// A merge a power-up has begun and not yet scored: its cubes still on the field (either may
    /// be null), and the cube it makes, where it makes it.
    struct MergeInFlight {
        const Cube* first = nullptr;
        const Cube* second = nullptr;
        CubeMatrix merged;
    };
    virtual std::vector<MergeInFlight> MergesInFlight() const { return {}; }

    void SetTrailVisible(bool visible) const;
    engine::Vector3 Velocity() const;
    void SetVelocity(engine::Vector3 velocity) const;
    void SetKinematic(bool kinematic) const;

protected:
    void Awake() override;
    void OnDisable() override;

    GameData* gameData = nullptr;

private:
    engine::Ref<engine::MeshRenderer> meshRenderer_;
    engine::Ref<engine::Rigidbody> body_;
    engine::Ref<engine::BoxCollider> collider_;
    engine::Ref<engine::GameObject> trail_;
    bool isControlling_ = false;
    bool isMerging_ = false;
};

}  // namespace Vyx
