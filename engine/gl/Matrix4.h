#pragma once

#include <array>

#include "engine/Quaternion.h"
#include "engine/Vector3.h"

namespace engine::gl {

/// Column-major 4 x 4 matrix as GL reads it.
struct Matrix4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& at(int row, int column) { return m[static_cast<std::size_t>(column * 4 + row)]; }
    float at(int row, int column) const { return m[static_cast<std::size_t>(column * 4 + row)]; }
    const float* data() const { return m.data(); }

    friend Matrix4 operator*(const Matrix4& a, const Matrix4& b);

    /// Translation * rotation * scale.
    static Matrix4 Pose(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    static Matrix4 Perspective(float fovYDegrees, float aspect, float near, float far);
    static Matrix4 Orthographic(float left, float right, float bottom, float top);
    /// View matrix for our world (x right, y up, z away from the viewer: left-handed) into
    /// GL's right-handed eye space.
    static Matrix4 LookAt(const Vector3& eye, const Vector3& target, const Vector3& up);
};

}  // namespace engine::gl
