#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/Vector3.h"

namespace Vyx {

/// A particle-like piece of an effect: from each activation it grows from one scale to another,
/// drifts by an offset and fades out over its lifetime. Needs a Renderer on its object, whose
/// material it copies so the fade touches no other object.
class EffectPulse : public engine::Component {
public:
    struct Settings {
        float fromScale = 0.2f;
        float toScale = 1.0f;
        engine::Vector3 drift{};
        float lifetime = 0.4f;
    };

    explicit EffectPulse(Settings settings) : settings_(settings) {}

    /// 0 at activation, 1 at the end of the lifetime.
    float Progress() const;
    /// Gives the piece this colour (its own alpha and fade stay).
    void SetTint(const engine::Color& color);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void Apply();

    Settings settings_;
    engine::Vector3 origin_{};
    float age_ = 0.0f;
    float baseAlpha_ = 1.0f;
    std::shared_ptr<engine::Material> material_;
};

}  // namespace Vyx
