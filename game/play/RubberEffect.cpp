/*
 * Drives the landing wobble from one clock: a hard enough contact sets it to zero, updates advance
 * it and apply a decaying sine to the mesh's scale, and a negative value means at rest.
 */
#include "game/play/RubberEffect.h"

#include <cmath>

#include "engine/Collision.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "game/play/PlayTuning.h"

namespace Vyx {
namespace {

// Below this the squash is invisible; the wobble ends there.
constexpr float kEndSquash = 0.005f;

}  // namespace

void RubberEffect::OnCollisionEnter(const engine::Collision& collision) {
    if (!isStart || !PlayRubber ||
        collision.relativeVelocity.magnitude() < PlayTuning::kRubberMinImpactSpeed) {
        return;
    }
    wobbleTime_ = 0.0f;
}

void RubberEffect::Update() {
    if (!IsWobbling()) {
        return;
    }
    wobbleTime_ += engine::Time::deltaTime();
    // Falls from 0.12 to below 0.005 after ln(24)/8, about 0.4 s, which is roughly two swings.
    const float envelope =
        PlayTuning::kRubberAmplitude * std::exp(-PlayTuning::kRubberDecay * wobbleTime_);
    if (envelope < kEndSquash) {
        wobbleTime_ = -1.0f;
        ApplySquash(0.0f);
        return;
    }
    ApplySquash(envelope * std::sin(PlayTuning::kRubberFrequency * wobbleTime_));
}

// Update cannot finish the wobble of a disabled component, so the mesh gets its full shape back
// here.
void RubberEffect::OnDisable() {
    wobbleTime_ = -1.0f;
    ApplySquash(0.0f);
}

void RubberEffect::ApplySquash(float squash) {
    engine::GameObject* mesh = mesh_.Get();
    if (mesh == nullptr) {
        return;
    }
    // Keeps the volume roughly constant: flatter means wider.
    const float side = 1.0f + squash * 0.5f;
    mesh->transform().SetLocalScale({side, 1.0f - squash, side});
}

}  // namespace Vyx
