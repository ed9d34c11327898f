/*
 * Builds a small scene for a window: a cube and a light parented to one holder object, which a
 * GoWrapper hands to the window's graph. Show replaces whatever was there, and StartSpin then
 * turns the cube with an endless tween. Only the holder and the model are remembered, and Destroy
 * works through the holder alone.
 */
#include "ui/windows/UiCubeModel.h"

#include <memory>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Prefabs.h"
#include "engine/Quaternion.h"
#include "engine/Renderer.h"
#include "engine/Tween.h"
#include "game/play/Cube.h"
#include "gui/GGraph.h"
#include "gui/GoWrapper.h"

namespace Vyx {

bool UiCubeModel::Show(gui::GGraph* graph, int cubeNumber, float scale,
                       std::optional<engine::Vector3> localPosition) {
    // The old scene goes first, so a second call replaces the cube, and a failed load below leaves
    // both references empty.
    Destroy();
    engine::GameObject* model = engine::Prefabs::Instantiate("UI_cube");
    if (model == nullptr) {
        return false;
    }
    if (auto* renderer = model->GetComponent<engine::MeshRenderer>()) {
        renderer->SetSharedMaterial(Cube::GetCubeMaterial(cubeNumber));
    }

    // Created only once the model exists, so the early return above leaves no empty holder behind.
    engine::GameObject& holder = engine::GameObject::Create("GoWrapper");
    if (graph != nullptr) {
        graph->SetNativeObject(std::make_shared<gui::GoWrapper>(holder));
    }
    if (engine::GameObject* light = engine::Prefabs::Instantiate("ModelLight")) {
        light->transform().SetParent(&holder.transform(), true);
        light->transform().SetLocalEulerAngles({30.0f, 0.0f, 0.0f});
        light->transform().SetLocalScale(engine::Vector3::one());
    }

    engine::Transform& t = model->transform();
    t.SetParent(&holder.transform(), true);
    t.SetLocalEulerAngles({-68.0f, 180.0f, 50.0f});
    t.SetLocalScale({scale, scale, scale});
    if (localPosition) {
        t.SetLocalPosition(*localPosition);
    }
    holder_ = engine::Ref<engine::GameObject>(&holder);
    model_ = engine::Ref<engine::GameObject>(model);
    // Must follow the parenting and the angles above: the spin takes the rotation it finds here as
    // its starting pose.
    StartSpin(*model);
    return true;
}

// A full turn about the world up axis every few seconds, each loop going on from where the
// last one ended; the tween dies with the model.
void UiCubeModel::StartSpin(engine::GameObject& model) {
    // Each step is computed from the fixed start pose, so rounding does not add up over the loops.
    // At 360 degrees the cube is back at that pose, which hides the jump to 0 on restart. With 5
    // seconds a turn, 1.25 seconds give 90 degrees.
    const engine::Ref<engine::GameObject> target(&model);
    const engine::Quaternion start = model.transform().rotation();
    auto angle = std::make_shared<float>(0.0f);
    engine::Tween::Float(
        [angle] { return *angle; },
        [angle, target, start](float degrees) {
            *angle = degrees;
            if (engine::GameObject* cube = target.Get()) {
                cube->transform().SetRotation(
                    engine::Quaternion::AngleAxis(degrees, engine::Vector3::up()) * start);
            }
        },
        360.0f, kSpinSeconds)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart)
        .SetLink(model);
}

void UiCubeModel::Destroy() {
    if (engine::GameObject* holder = holder_.Get()) {
        engine::Destroy(*holder);
    }
    holder_ = {};
    model_ = {};
}

}  // namespace Vyx
