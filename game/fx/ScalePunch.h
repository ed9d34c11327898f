#pragma once

#include "engine/Component.h"
#include "engine/Vector3.h"

namespace Vyx {

/// A short swell and settle of its object's scale (a freshly merged cube popping), laid over
/// whatever else sets that scale (the jelly wobble): each frame it takes the scale it finds,
/// less its own last factor, and multiplies it by the current one.
class ScalePunch : public engine::Component {
public:
    static constexpr float kSeconds = 0.3f;
    static constexpr float kPeak = 1.28f;

    void Play();
    /// The factor at this age of the punch: 1 at the start and from kSeconds on.
    static float FactorAt(float seconds);

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    void Apply(float factor);

    float age_ = kSeconds;
    float factor_ = 1.0f;
    engine::Vector3 written_{};
};

}  // namespace Vyx
