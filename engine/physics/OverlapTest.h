#pragma once

#include "engine/Quaternion.h"
#include "engine/Vector3.h"

namespace engine {

/// A box in world space: centre, half extents along its own axes and its rotation.
struct OrientedBox {
    Vector3 center;
    Vector3 halfExtents;
    Quaternion rotation;
};

struct Sphere {
    Vector3 center;
    float radius = 0.0f;
};

/// Exact volume tests for the overlap queries; touching counts as overlapping.
/// Bullet's contactTest is far slower for volumes that swallow whole bodies.
class OverlapTest {
public:
    /// Separating-axis test over the 15 candidate axes.
    static bool Intersects(const OrientedBox& a, const OrientedBox& b);
    static bool Intersects(const Sphere& sphere, const OrientedBox& box);
    static bool Intersects(const Sphere& a, const Sphere& b);
};

}  // namespace engine
