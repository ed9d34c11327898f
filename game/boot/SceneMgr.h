#pragma once

#include <string>

#include "engine/Ref.h"
#include "framework/SceneSingleton.h"

namespace engine {
class GameObject;
}

namespace Vyx {

/// Shows the environment model of the selected skin around the lane, one at a time.
class SceneMgr : public SceneSingleton<SceneMgr> {
public:
    static constexpr const char* SCENE_PATH = "Scene/scene";

    engine::Ref<engine::GameObject> curScene;
    int curSceneID = 0;

    void Init();
    /// Builds the environment of the current skin unless it is the one shown.
    void LoadScene();
    void DestroyScene();

    static std::string ScenePath(int skinId) { return SCENE_PATH + std::to_string(skinId); }
};

}  // namespace Vyx
