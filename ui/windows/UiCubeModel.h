#pragma once

#include <optional>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"

namespace gui {
class GGraph;
}

namespace Vyx {

/// The slowly spinning 3-D cube of a number inside a window's graph. The scene objects it
/// builds are destroyed with it, since the window that shows them is destroyed at close.
class UiCubeModel {
public:
    UiCubeModel() = default;
    UiCubeModel(const UiCubeModel&) = delete;
    UiCubeModel& operator=(const UiCubeModel&) = delete;
    ~UiCubeModel() { Destroy(); }

    static constexpr float kSpinSeconds = 5.0f;

    /// False (and nothing shown) when the model cannot be created.
    bool Show(gui::GGraph* graph, int cubeNumber, float scale,
              std::optional<engine::Vector3> localPosition);
    void Destroy();

    /// The cube model, or null.
    engine::GameObject* model() const { return model_.Get(); }
    /// The wrapper's object that holds the light and the model, or null.
    engine::GameObject* holder() const { return holder_.Get(); }

private:
    void StartSpin(engine::GameObject& model);

    engine::Ref<engine::GameObject> holder_;
    engine::Ref<engine::GameObject> model_;
};

}  // namespace Vyx
