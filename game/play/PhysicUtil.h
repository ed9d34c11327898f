#pragma once

#include <string_view>

#include "engine/Vector3.h"

namespace Vyx {

/// Area helpers over the field's bodies.
class PhysicUtil {
public:
    /// Sets (not adds) the velocity and angular velocity of every body reaching into the sphere
    /// on the named layer.
    static void AddExplosionVelocity(engine::Vector3 targetPos, engine::Vector3 velocity,
                                     float radius, std::string_view layName,
                                     engine::Vector3 angularVelocity);
};

}  // namespace Vyx
