#pragma once

// Internal to engine/physics: conversions between our math types and Bullet's.

#include <btBulletDynamicsCommon.h>

#include "engine/Quaternion.h"
#include "engine/Vector3.h"

namespace engine::bullet {

inline btVector3 ToBullet(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBullet(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Vector3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quaternion FromBullet(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

}  // namespace engine::bullet
