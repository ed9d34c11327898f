#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/Ref.h"

namespace Vyx {

/// The streak a launched item leaves on the lane: a few flat, translucent strips lying on the
/// floor behind its holder, fading and narrowing towards the tail, in the colour of the holder's
/// surface. It keeps itself flat and behind whatever way the holder turns; shown and hidden by
/// its object's active flag.
class MotionTrail final : public engine::Component {
public:
    static constexpr int kStrips = 4;
    static constexpr float kStripLength = 0.7f;

    /// `size` is the holder's edge: its floor lies half of it below the centre.
    explicit MotionTrail(float size) : size_(size) {
        LeaveStepHooksEmpty({.fixedUpdate = true, .update = true});
    }

    /// The strips (built on first use), head first.
    const std::vector<engine::Ref<engine::GameObject>>& strips() const { return strips_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    void Place();
    void Tint();

    float size_;
    std::vector<engine::Ref<engine::GameObject>> strips_;
    std::vector<std::shared_ptr<engine::Material>> materials_;
};

}  // namespace Vyx
