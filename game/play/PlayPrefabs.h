#pragma once

#include "engine/GameObject.h"
#include "engine/Renderer.h"

namespace Vyx {

/// The field's models and materials by resource path: "Cube", "Bomb", "magent" and
/// "cube_2/" + number for every number from 2 to 1048576. Registering again replaces them. The
/// parts are shared with the power-ups' own models.
class PlayPrefabs {
public:
    static void Register();
    static void RegisterCubeMaterials();

    /// Box collider and rigid body of a field item of this edge and mass.
    static void AddBody(engine::GameObject& root, float size, float mass);
    /// The look as a child "mesh", so that a wobble or a scale never resizes the collider.
    static void AddMesh(engine::GameObject& root, engine::MeshShape shape, float size);
    /// The magnet's look: a red horseshoe with bright poles, as the child "mesh".
    static void AddHorseshoe(engine::GameObject& root, float size);
    /// The hidden child "trail" that streaks behind the item once it is launched.
    static void AddTrail(engine::GameObject& root, float size);
};

}  // namespace Vyx
