#include "game/fx/ScalePunch.h"

#include <cmath>

#include "engine/Mathf.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace Vyx {

void ScalePunch::Play() {
    age_ = 0.0f;
}

float ScalePunch::FactorAt(float seconds) {
    if (seconds <= 0.0f || seconds >= kSeconds) {
        return 1.0f;
    }
    // Up fast, then a damped settle with one small undershoot.
    const float t = seconds / kSeconds;
    return 1.0f + (kPeak - 1.0f) * std::sin(t * engine::Mathf::PI * 1.5f) * (1.0f - t) * 1.3f;
}

void ScalePunch::LateUpdate() {
    if (age_ >= kSeconds && factor_ == 1.0f) {
        return;
    }
    age_ += engine::Time::deltaTime();
    Apply(FactorAt(age_));
}

void ScalePunch::OnDisable() {
    age_ = kSeconds;
    Apply(1.0f);
}

void ScalePunch::Apply(float factor) {
    engine::Transform& t = transform();
    const engine::Vector3 found = t.localScale();
    // Unchanged since we wrote it: take our own factor back out; else someone set a new base.
    const engine::Vector3 base = found == written_ ? found * (1.0f / factor_) : found;
    written_ = base * factor;
    factor_ = factor;
    t.SetLocalScale(written_);
}

}  // namespace Vyx
