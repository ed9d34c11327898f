#pragma once

namespace Vyx {

/// The models start-up and the windows load by path: the five environments "Scene/scene1" to
/// "Scene/scene5" (spring, summer, autumn, winter, solid colour), "UI_cube" (the cube shown in
/// a window), "ModelLight" (the light of window models) and "caipiao" (confetti).
class BootPrefabs {
public:
    static constexpr int SCENE_COUNT = 5;

    static void Register();
};

}  // namespace Vyx
