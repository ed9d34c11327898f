#pragma once

#include <cmath>

#include "engine/Vector3.h"

namespace engine {

/// A rotation. Euler angles are in degrees and follow the common engine convention: a rotation
/// by z, then x, then y about the fixed axes (q = qy * qx * qz).
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    /// Exact comparison; use Angle or Approximately for computed values.
    constexpr bool operator==(const Quaternion&) const = default;

    /// Rotation `o` followed by this one.
    constexpr Quaternion operator*(const Quaternion& o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
                w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    /// The vector rotated by this rotation. Inline with the two below: every transform read
    /// and physics write-back goes through them.
    Vector3 operator*(const Vector3& v) const {
        // v' = v + 2w(u x v) + 2u x (u x v), u the vector part.
        const Vector3 u{x, y, z};
        const Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }

    static Quaternion Euler(const Vector3& degrees);
    static Quaternion Euler(float x, float y, float z) { return Euler(Vector3{x, y, z}); }
    static Quaternion AngleAxis(float degrees, const Vector3& axis);
    /// Looks along `forward` with `up` as near to up as it can; identity for a zero forward.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
    static Quaternion Inverse(const Quaternion& q) {
        const float n = Dot(q, q);
        if (n <= 0.0f) {
            return identity();
        }
        return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
    }
    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    /// Angle in degrees between two rotations.
    static float Angle(const Quaternion& a, const Quaternion& b);
    /// Spherical interpolation along the shorter arc; t is clamped to [0, 1].
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    static bool Approximately(const Quaternion& a, const Quaternion& b, float degrees = 0.01f) {
        return Angle(a, b) < degrees;
    }

    Quaternion normalized() const {
        const float n = std::sqrt(Dot(*this, *this));
        if (n < 1e-12f) {
            return identity();
        }
        return {x / n, y / n, z / n, w / n};
    }
    /// Euler angles in degrees, each in [0, 360).
    Vector3 eulerAngles() const;
};

}  // namespace engine
