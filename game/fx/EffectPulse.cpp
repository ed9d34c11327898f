/*
 * Works out a piece's position, scale and alpha from the time since its last activation. OnEnable
 * resets age_ and Update advances it; both end in Apply, which derives the whole pose from age_,
 * so a reused piece replays from the start. Awake first saves the rest position and base alpha
 * that Apply builds on.
 */
#include "game/fx/EffectPulse.h"

#include "engine/Mathf.h"
#include "engine/Renderer.h"
#include "engine/Time.h"

namespace Vyx {

void EffectPulse::Awake() {
    // Drift is added to this saved position, not to the current one, so repeated plays do not
    // wander off.
    origin_ = transform().localPosition();
    auto* renderer = GetComponent<engine::Renderer>();
    if (renderer != nullptr && renderer->sharedMaterial() != nullptr) {
        material_ = engine::Materials::Own(renderer->sharedMaterial().get());
        baseAlpha_ = material_->color.a;
        renderer->SetSharedMaterial(material_);
    }
}

void EffectPulse::OnEnable() {
    age_ = 0.0f;
    Apply();
}

void EffectPulse::Update() {
    // A spent piece waits at its end pose until its effect is put away: nothing to redo.
    if (settings_.lifetime > 0.0f && age_ >= settings_.lifetime) {
        return;
    }
    age_ += engine::Time::deltaTime();
    Apply();
}

float EffectPulse::Progress() const {
    // A lifetime of zero or less counts as finished, which also avoids dividing by it.
    return settings_.lifetime > 0.0f ? engine::Mathf::Clamp01(age_ / settings_.lifetime) : 1.0f;
}

void EffectPulse::SetTint(const engine::Color& color) {
    if (material_) {
        material_->color.r = color.r;
        material_->color.g = color.g;
        material_->color.b = color.b;
    }
}

void EffectPulse::Apply() {
    const float t = Progress();
    // Quick start, slow end: at t = 0.5 eased is 0.75, while the alpha below falls evenly to half
    // of baseAlpha_.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    transform().SetLocalPositionAndScale(
        origin_ + settings_.drift * eased,
        engine::Vector3::one() * engine::Mathf::Lerp(settings_.fromScale, settings_.toScale, eased));
    if (material_) {
        material_->color.a = baseAlpha_ * (1.0f - t);
    }
}

}  // namespace Vyx
