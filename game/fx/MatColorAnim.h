#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"

namespace Vyx {

/// Pushes an animated colour into an image's own material every frame, after the animations
/// of the frame have run. Nothing in the game sets `color`; an animation of the model does.
class MatColorAnim : public engine::Component {
public:
    engine::Color color{};
    engine::Ref<engine::Renderer> image;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    std::shared_ptr<engine::Material> material_;
};

}  // namespace Vyx
