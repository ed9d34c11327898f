/*
 * Creates the root objects of both scenes: registration only stores the game scene's builder,
 * which makes the play field before the environment holder, while the start scene is built at
 * once.
 */
#include "game/boot/BootScenes.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/boot/GameStart.h"
#include "game/boot/SceneMgr.h"
#include "game/play/LaneBuilder.h"

namespace Vyx {

void BootScenes::RegisterGameScene() {
    engine::SceneManager::RegisterScene(GameStart::GAME_SCENE, BuildGameScene);
}

void BootScenes::BuildGameScene(engine::Scene /*scene*/) {
    BuildPlayField();
    engine::GameObject::Create("SceneMgr").AddComponent<SceneMgr>();
}

void BootScenes::BuildPlayField() {
    LaneBuilder::Build();
}

GameStart& BootScenes::BuildStartScene() {
    return engine::GameObject::Create("GameStart").AddComponent<GameStart>();
}

}  // namespace Vyx
