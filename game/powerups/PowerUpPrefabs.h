#pragma once

namespace Vyx {

/// The models "Bomb" and "magent" with their power-up logic. Replaces the plain bodies the
/// field registers, so call it after PlayPrefabs::Register().
class PowerUpPrefabs {
public:
    static void Register();
};

}  // namespace Vyx
