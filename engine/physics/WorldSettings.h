#pragma once

// How the game's Bullet world is made. The benchmark that steps the game's bodies again in a bare
// world makes its world the same way, so that the two cost the same for the same bodies.

#include <btBulletDynamicsCommon.h>

namespace engine::world_settings {

/// Bullet's pools hold 4,096 manifolds and pair algorithms by default, 3.6 MB written through
/// at start. A full lane of 80 cubes touches a few hundred pairs; past the pool Bullet takes
/// the heap, so a larger field only costs allocations.
inline btDefaultCollisionConstructionInfo CollisionPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 1024;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
    return info;
}

}  // namespace engine::world_settings
