/*
 * Holds text and opacity in the component and copies both into its own material on each change and
 * on waking, so values set before Awake are kept and appear then.
 */
#include "game/fx/WorldLabel.h"

#include <utility>

#include "engine/Renderer.h"

namespace Vyx {

void WorldLabel::Awake() {
    auto* renderer = GetComponent<engine::Renderer>();
    if (renderer == nullptr) {
        return;
    }
    material_ = engine::Materials::Own(renderer->sharedMaterial().get());
    renderer->SetSharedMaterial(material_);
    Push();
}

void WorldLabel::SetText(std::string text) {
    text_ = std::move(text);
    Push();
}

void WorldLabel::SetAlpha(float alpha) {
    alpha_ = alpha;
    Push();
}

void WorldLabel::Push() {
    if (material_) {
        material_->label = text_;
        material_->labelColor.a = alpha_;
    }
}

}  // namespace Vyx
