/*
 * Builds rotations from angles, axes and directions, measures and blends them, and turns them back
 * into Euler angles. Euler and eulerAngles must keep to the same order of turns, since one undoes
 * the other up to equivalent angles. LookRotation works out three perpendicular axes and leaves
 * the conversion to FromBasis. Inputs with no usable direction give identity.
 */
#include "engine/Quaternion.h"

#include <algorithm>
#include <cmath>

#include "engine/Mathf.h"

namespace engine {

Quaternion Quaternion::Euler(const Vector3& degrees) {
    // A unit quaternion holds the sine and cosine of half the turn: 90 degrees about y gives y = w
    // = sin(45°), about 0.707.
    const float hx = degrees.x * Mathf::Deg2Rad * 0.5f;
    const float hy = degrees.y * Mathf::Deg2Rad * 0.5f;
    const float hz = degrees.z * Mathf::Deg2Rad * 0.5f;
    const Quaternion qx{std::sin(hx), 0.0f, 0.0f, std::cos(hx)};
    const Quaternion qy{0.0f, std::sin(hy), 0.0f, std::cos(hy)};
    const Quaternion qz{0.0f, 0.0f, std::sin(hz), std::cos(hz)};
    return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    const Vector3 n = axis.normalized();
    if (n == Vector3::zero()) {
        return identity();
    }
    const float half = degrees * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

namespace {

// Rotation matrix (columns are the rotated axes) to quaternion.
Quaternion FromBasis(const Vector3& r, const Vector3& u, const Vector3& f) {
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch divides by s, which is four times the component it solves for, so the branch is
    // chosen to keep s well away from zero. A half turn about y has the diagonal -1, 1, -1: the
    // trace is -1, the m11 branch gives s = 4, and y comes out as 1.
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

}  // namespace

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = forward.normalized();
    if (f == Vector3::zero()) {
        return identity();
    }
    Vector3 r = Vector3::Cross(up, f).normalized();
    if (r == Vector3::zero()) {
        // Up parallel to forward: any perpendicular will do.
        r = Vector3::Cross(std::fabs(f.y) < 0.9f ? Vector3::up() : Vector3::right(), f)
                .normalized();
    }
    return FromBasis(r, Vector3::Cross(f, r), f);
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, hence the absolute value. The cap at 1 keeps rounding from
    // pushing acos out of its domain.
    const float d = std::min(std::fabs(Dot(a.normalized(), b.normalized())), 1.0f);
    // Close to 1 acos magnifies rounding, so angles under about 0.16 degrees read as exactly 0.
    return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    Quaternion to = b;
    float cosom = Dot(a, b);
    // Negating b keeps its rotation but puts it on a's side, so the blend takes the shorter arc.
    if (cosom < 0.0f) {
        cosom = -cosom;
        to = {-b.x, -b.y, -b.z, -b.w};
    }
    float k0 = 1.0f - t;
    float k1 = t;
    // Nearly equal rotations keep the linear weights, because sinom would be close to zero. At a
    // right angle with t = 0.5 both weights are sin(45°) / 1, about 0.707.
    if (cosom < 0.9995f) {
        const float omega = std::acos(cosom);
        const float sinom = std::sin(omega);
        k0 = std::sin((1.0f - t) * omega) / sinom;
        k1 = std::sin(t * omega) / sinom;
    }
    return Quaternion{k0 * a.x + k1 * to.x, k0 * a.y + k1 * to.y, k0 * a.z + k1 * to.z,
                      k0 * a.w + k1 * to.w}
        .normalized();
}

namespace {

float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    // fmod keeps the sign, so -90 becomes 270. A tiny negative value can round up to 360 here,
    // which the last line turns into 0.
    if (d < 0.0f) {
        d += 360.0f;
    }
    return d >= 360.0f ? 0.0f : d;
}

}  // namespace

Vector3 Quaternion::eulerAngles() const {
    const Quaternion q = normalized();
    // Matrix of R = Ry * Rx * Rz: m12 = -sin(x), m02/m22 give y, m10/m11 give z.
    const float m12 = 2.0f * (q.y * q.z - q.w * q.x);
    const float sx = Mathf::Clamp(-m12, -1.0f, 1.0f);
    float ex;
    float ey;
    float ez;
    if (std::fabs(sx) < 0.99999f) {
        ex = std::asin(sx);
        ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
        ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
    } else {
        // Gimbal lock: put the whole turn into y.
        ex = sx > 0.0f ? Mathf::PI * 0.5f : -Mathf::PI * 0.5f;
        // With x at 90 degrees, y and z turn about the same axis and only their combination can be
        // read: Euler(90, 30, 10) comes back as (90, 20, 0).
        ey = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
        ez = 0.0f;
    }
    return {Wrap360(ex * Mathf::Rad2Deg), Wrap360(ey * Mathf::Rad2Deg),
            Wrap360(ez * Mathf::Rad2Deg)};
}

}  // namespace engine
