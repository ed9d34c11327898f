#include "game/fx/MatColorAnim.h"

#include "engine/Log.h"

namespace Vyx {

void MatColorAnim::Start() {
    auto* renderer = GetComponent<engine::Renderer>();
    if (renderer == nullptr) {
        engine::Log::Error("MatColorAnim: no image on " + gameObject().name());
        return;
    }
    image = engine::Ref<engine::Renderer>(renderer);
    // An own copy, so the tint does not reach every image sharing the material.
    material_ = engine::Materials::Own(renderer->sharedMaterial().get());
    renderer->SetSharedMaterial(material_);
}

void MatColorAnim::LateUpdate() {
    if (material_ && image) {
        material_->color = color;
    }
}

}  // namespace Vyx
