#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Tween.h"
#include "engine/Vector3.h"
#include "game/fx/WorldLabel.h"

namespace Vyx {

/// One rising "+N" score label: a world-space panel whose text field "n0" rises to a height
/// and then fades out.
class FlyWord : public engine::Component {
public:
    static constexpr float FADE_SECONDS = 0.2f;

    /// The model's world-space panel and its text field "n0".
    engine::Ref<engine::GameObject> panel;
    engine::Ref<WorldLabel> number;

    void Show(int value, const engine::Vector3& worldPos, float endValue, float duration,
              engine::Action completed);
    void PlayAnim(float endValue, float duration, engine::Action completed);
    void DOMoveY(float value, float duration, engine::Action completed);
    void DOFade(float value, float duration, engine::Action completed);

protected:
    void Awake() override;

private:
    void KillTweens();

    engine::Tween moveTween_;
    engine::Tween fadeTween_;
};

}  // namespace Vyx
