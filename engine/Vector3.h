/*
 * A plain value type whose operators work component by component and return new vectors, with the
 * compound assignments built on them. Functions that need a square root or fabs are not constexpr;
 * the rest are. Lerp clamps and then hands over to LerpUnclamped, which callers use directly when
 * they want to overshoot.
 */
#pragma once

#include <cmath>

namespace engine {

/// A 3-vector of floats: positions, directions, Euler angles in degrees, scales.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
    // With x right and y up, forward is +z: Cross(up, forward) gives right, and swapping the two
    // gives left.
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }

    /// Exact comparison; use Approximately for computed values.
    constexpr bool operator==(const Vector3&) const = default;

    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    // Zero is not checked here; normalized and MoveTowards test the length before dividing.
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(const Vector3& o) { return *this = *this + o; }
    constexpr Vector3& operator-=(const Vector3& o) { return *this = *this - o; }
    constexpr Vector3& operator*=(float s) { return *this = *this * s; }
    constexpr Vector3& operator/=(float s) { return *this = *this / s; }

    // Saves the square root when comparing lengths: (3, 4, 0) gives 25, to be compared with the
    // square of the limit.
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    /// Unit vector of the same direction; zero for a (near) zero vector.
    Vector3 normalized() const {
        const float m = magnitude();
        // The test is also false for a NaN length, which therefore gives zero too.
        return m > 1e-5f ? *this / m : zero();
    }

    static constexpr float Dot(const Vector3& a, const Vector3& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    /// Component-wise product.
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
    /// Interpolates from a to b; t is clamped to [0, 1].
    static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        return LerpUnclamped(a, b, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
    }
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        // Outside [0, 1] it extrapolates: from 2 to 6 at t = 1.1 gives 6.4.
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
        const Vector3 d = target - current;
        const float m = d.magnitude();
        // Returns the target itself once in reach, so repeated steps arrive exactly: from 0
        // towards 10 by 3 goes 3, 6, 9, 10. The zero test prevents 0 / 0 when maxDelta is
        // negative.
        return (m <= maxDelta || m == 0.0f) ? target : current + d / m * maxDelta;
    }
    /// True when every component differs by less than `tolerance`.
    static bool Approximately(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) {
        // The tolerance is absolute. From 1024 up, neighbouring floats lie more than 0.0001 apart,
        // so the default then accepts only equal components.
        return std::fabs(a.x - b.x) < tolerance && std::fabs(a.y - b.y) < tolerance &&
               std::fabs(a.z - b.z) < tolerance;
    }
};

constexpr Vector3 operator*(float s, const Vector3& v) {
    return v * s;
}

}  // namespace engine
