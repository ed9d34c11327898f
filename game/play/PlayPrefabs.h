#pragma once

namespace Vyx {

/// The field's models and materials by resource path: "Cube", "Bomb", "magent" and
/// "cube_2/" + number for every number from 2 to 524288. Registering again replaces them.
class PlayPrefabs {
public:
    static void Register();
    static void RegisterCubeMaterials();
};

}  // namespace Vyx
