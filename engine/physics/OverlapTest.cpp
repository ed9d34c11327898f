/*
 * Decides whether two boxes or spheres share at least one point, without contact points or depth.
 * Box pairs are worked out in the first box's frame, and a sphere is moved into its box's frame,
 * so both reduce to per-axis arithmetic. The code expects unit rotations and half extents that are
 * not negative.
 */
#include "engine/physics/OverlapTest.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

// Keeps near-parallel edge pairs from producing a zero cross-product axis that would report
// a false separation.
constexpr float kParallelEpsilon = 1e-6f;

using Axes = std::array<Vector3, 3>;

Axes AxesOf(const Quaternion& rotation) {
    return {rotation * Vector3::right(), rotation * Vector3::up(), rotation * Vector3::forward()};
}

float Component(const Vector3& v, int i) {
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}

}  // namespace

// Tries a's 3 face axes, b's 3 and the 9 edge cross products, leaving at the first axis that
// separates the boxes. On each, the centre distance is compared with the sum of both projected
// half sizes. Unrotated boxes of half extent 0.5 with centres 1 apart give 1 against slightly more
// than 1, so they overlap.
bool OverlapTest::Intersects(const OrientedBox& a, const OrientedBox& b) {
    const Axes axesA = AxesOf(a.rotation);
    const Axes axesB = AxesOf(b.rotation);
    float r[3][3];
    float absR[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r[i][j] = Vector3::Dot(axesA[i], axesB[j]);
            absR[i][j] = std::fabs(r[i][j]) + kParallelEpsilon;
        }
    }
    const Vector3 offset = b.center - a.center;
    const float t[3] = {Vector3::Dot(offset, axesA[0]), Vector3::Dot(offset, axesA[1]),
                        Vector3::Dot(offset, axesA[2])};
    const float ea[3] = {a.halfExtents.x, a.halfExtents.y, a.halfExtents.z};
    const float eb[3] = {b.halfExtents.x, b.halfExtents.y, b.halfExtents.z};

    for (int i = 0; i < 3; ++i) {
        const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::fabs(t[i]) > ea[i] + rb) {
            return false;
        }
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        const float dist = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::fabs(dist) > ra + eb[j]) {
            return false;
        }
    }
    // Axes axesA[i] x axesB[j].
    for (int i = 0; i < 3; ++i) {
        // i1 and i2 are the two axes of a other than i. The cross product has no component along
        // axis i, so only those two extents contribute, and likewise j1 and j2 for b.
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            const float dist = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::fabs(dist) > ra + rb) {
                return false;
            }
        }
    }
    return true;
}

bool OverlapTest::Intersects(const Sphere& sphere, const OrientedBox& box) {
    const Vector3 local = Quaternion::Inverse(box.rotation) * (sphere.center - box.center);
    float distanceSq = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float extent = Component(box.halfExtents, i);
        const float value = Component(local, i);
        // Zero while the centre lies within the slab, else the signed distance past the face: 2
        // against extent 0.5 leaves 1.5.
        const float outside = value - std::clamp(value, -extent, extent);
        distanceSq += outside * outside;
    }
    return distanceSq <= sphere.radius * sphere.radius;
}

bool OverlapTest::Intersects(const Sphere& a, const Sphere& b) {
    const float reach = a.radius + b.radius;
    return (a.center - b.center).sqrMagnitude() <= reach * reach;
}

}  // namespace engine
