#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace Vyx {

/// The jelly wobble of a cube: a short, decaying squash of its mesh when it lands on something.
/// Plays only while both the field's global switch and the cube's own switch are on.
class RubberEffect : public engine::Component {
public:
    /// The field's global switch, off while a formation is being laid out.
    static inline bool isStart = true;

    /// The cube's own switch: off while held, on from its first contact.
    bool PlayRubber = false;

    /// The mesh that wobbles; a child, so the collider keeps its size.
    void SetMesh(engine::Transform& mesh) { mesh_ = &mesh.gameObject(); }
    bool IsWobbling() const { return wobbleTime_ >= 0.0f; }

protected:
    void OnCollisionEnter(const engine::Collision& collision) override;
    void Update() override;
    void OnDisable() override;

private:
    void ApplySquash(float squash);

    engine::Ref<engine::GameObject> mesh_;
    float wobbleTime_ = -1.0f;
};

}  // namespace Vyx
