/*
 * Runs a score label through two tweens in sequence. Show resets the text, alpha and position,
 * then PlayAnim moves the panel up and, once that tween completes, fades the text. The caller's
 * callback travels through both steps and runs after the fade. Awake must have found the panel and
 * the text field, since each step does nothing without its part.
 */
#include "game/fx/FlyWord.h"

#include <string>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"

namespace Vyx {

void FlyWord::Awake() {
    engine::Transform* panelTransform = transform().Find("panel");
    engine::Transform* text = transform().Find("panel/n0");
    if (panelTransform == nullptr || text == nullptr) {
        engine::Log::Error("FlyWord: the model has no panel with a text field \"n0\"");
        return;
    }
    panel = engine::Ref<engine::GameObject>(&panelTransform->gameObject());
    number = engine::Ref<WorldLabel>(text->gameObject().GetComponent<WorldLabel>());
}

void FlyWord::Show(int value, const engine::Vector3& worldPos, float endValue, float duration,
                   engine::Action completed) {
    // A reused label may still have tweens from its last showing; they would fight the new ones
    // over height and alpha.
    KillTweens();
    if (WorldLabel* label = number.Get()) {
        // The previous showing faded the text to 0, so it has to be made opaque again.
        label->SetAlpha(1.0f);
        label->SetText("+" + std::to_string(value));
    }
    if (engine::GameObject* p = panel.Get()) {
        p->transform().SetPosition(worldPos);
    }
    PlayAnim(endValue, duration, std::move(completed));
}

void FlyWord::PlayAnim(float endValue, float duration, engine::Action completed) {
    // The label may be gone by the time the rise ends, so the callback holds a Ref and checks it
    // instead of using this directly.
    auto self = engine::Ref<FlyWord>(this);
    // The lambda is mutable because it moves completed on into the fade, so it can hand the
    // callback over only once.
    DOMoveY(endValue, duration, [self, completed = std::move(completed)]() mutable {
        if (FlyWord* word = self.Get()) {
            word->DOFade(0.0f, FADE_SECONDS, std::move(completed));
        }
    });
}

// The value is an absolute world height, not a distance: a panel at y = 1 with value 3 rises by 2.
// Without a panel no tween starts and completed is not called.
void FlyWord::DOMoveY(float value, float duration, engine::Action completed) {
    engine::GameObject* p = panel.Get();
    if (p == nullptr) {
        return;
    }
    engine::Transform* t = &p->transform();
    moveTween_ = engine::Tween::Float([t] { return t->position().y; },
                                      [t](float y) {
                                          // Position is read afresh at each step so that only y is
                                          // driven and x and z stay as they are.
                                          engine::Vector3 pos = t->position();
                                          pos.y = y;
                                          t->SetPosition(pos);
                                      },
                                      value, duration)
                     .SetLink(*p)
                     .OnComplete([completed = std::move(completed)] {
                         if (completed) {
                             completed();
                         }
                     });
}

void FlyWord::DOFade(float value, float duration, engine::Action completed) {
    WorldLabel* label = number.Get();
    if (label == nullptr) {
        return;
    }
    // The tween's functions hold a raw label pointer, so it is linked to the label's object.
    fadeTween_ = engine::Tween::Float([label] { return label->alpha(); },
                                      [label](float a) { label->SetAlpha(a); }, value, duration)
                     .SetLink(label->gameObject())
                     .OnComplete([completed = std::move(completed)] {
                         if (completed) {
                             completed();
                         }
                     });
}

void FlyWord::KillTweens() {
    moveTween_.Kill();
    fadeTween_.Kill();
}

}  // namespace Vyx
