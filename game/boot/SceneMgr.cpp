#include "game/boot/SceneMgr.h"

#include "data/SkinMgr.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefabs.h"
#include "engine/Quaternion.h"

namespace Vyx {

void SceneMgr::Init() {
    LoadScene();
}

void SceneMgr::LoadScene() {
    const int id = UI::Skin::SkinMgr::SkinId();
    if (id == curSceneID) {
        return;
    }
    curSceneID = id;
    DestroyScene();
    engine::GameObject* scene = engine::Prefabs::Instantiate(ScenePath(id), &transform());
    if (scene == nullptr) {
        return;  // logged by the prefab registry; the lane stays without surroundings
    }
    scene->transform().SetLocalPosition(engine::Vector3::zero());
    scene->transform().SetLocalScale(engine::Vector3::one());
    scene->transform().SetLocalRotation(engine::Quaternion::identity());
    curScene = engine::Ref<engine::GameObject>(scene);
    // A bug report's log then tells which surroundings the player saw.
    engine::Log::Info("SceneMgr: showing " + ScenePath(id));
}

void SceneMgr::DestroyScene() {
    if (engine::GameObject* scene = curScene.Get()) {
        engine::Destroy(*scene);
    }
    curScene.Reset();
}

}  // namespace Vyx
