#pragma once

#include "engine/Scene.h"

namespace Vyx {

class GameStart;

/// The two scenes of the game: the first one, which holds GameStart, and the game scene
/// (the lane, the cube field, input and the environment holder) that GameStart loads.
class BootScenes {
public:
    static constexpr const char* START_SCENE = "Start";

    /// Registers the game scene's builder under GameStart::GAME_SCENE.
    static void RegisterGameScene();
    /// Builds the game scene's objects into the active scene.
    static void BuildGameScene(engine::Scene scene);
    /// Builds the first scene's objects into the active scene; answers the start-up component.
    static GameStart& BuildStartScene();

private:
    /// The play field: lane, cube field and input, from the play layer.
    static void BuildPlayField();
};

}  // namespace Vyx
