/*
 * Builds the transforms that carry a vertex from object space to clip space. Matrices multiply
 * column vectors, so the rightmost factor of a product acts first: projection * view * pose. Pose
 * works in the left-handed world, LookAt mirrors it into GL's right-handed eye space, and
 * Perspective expects that space, with visible points at negative z.
 */
#include "engine/gl/Matrix4.h"

#include <cmath>

#include "engine/Mathf.h"

namespace engine::gl {

Matrix4 operator*(const Matrix4& a, const Matrix4& b) {
    Matrix4 out;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                sum += a.at(row, k) * b.at(k, column);
            }
            out.at(row, column) = sum;
        }
    }
    return out;
}

Matrix4 Matrix4::Pose(const Vector3& p, const Quaternion& q, const Vector3& s) {
    // The upper 3 x 3 block is the standard rotation matrix of a unit quaternion; one of another
    // length would skew the result. Each column is multiplied by its own scale, so scaling happens
    // along the object's axes before it turns.
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4 out;
    out.at(0, 0) = (1 - 2 * (yy + zz)) * s.x;
    out.at(1, 0) = 2 * (xy + wz) * s.x;
    out.at(2, 0) = 2 * (xz - wy) * s.x;
    out.at(0, 1) = 2 * (xy - wz) * s.y;
    out.at(1, 1) = (1 - 2 * (xx + zz)) * s.y;
    out.at(2, 1) = 2 * (yz + wx) * s.y;
    out.at(0, 2) = 2 * (xz + wy) * s.z;
    out.at(1, 2) = 2 * (yz - wx) * s.z;
    out.at(2, 2) = (1 - 2 * (xx + yy)) * s.z;
    out.at(0, 3) = p.x;
    out.at(1, 3) = p.y;
    out.at(2, 3) = p.z;
    return out;
}

Matrix4 Matrix4::Perspective(float fovYDegrees, float aspect, float near, float far) {
    const float f = 1.0f / std::tan(fovYDegrees * Mathf::Deg2Rad * 0.5f);
    Matrix4 out;
    // A new matrix starts as the identity, and its 1 in the last corner would spoil w, which must
    // be exactly -z here.
    out.m.fill(0.0f);
    out.at(0, 0) = f / aspect;
    out.at(1, 1) = f;
    // Depth maps z = -near to -1 and z = -far to 1 after the division by w. Equal near and far
    // would divide by zero.
    out.at(2, 2) = (far + near) / (near - far);
    out.at(2, 3) = 2.0f * far * near / (near - far);
    out.at(3, 2) = -1.0f;
    return out;
}

Matrix4 Matrix4::Orthographic(float left, float right, float bottom, float top) {
    Matrix4 out;
    out.at(0, 0) = 2.0f / (right - left);
    out.at(1, 1) = 2.0f / (top - bottom);
    // Passing bottom greater than top turns y downwards: with bottom 1920 and top 0, y = 0 lands
    // at 1 and y = 1920 at -1.
    out.at(2, 2) = -1.0f;
    out.at(0, 3) = -(right + left) / (right - left);
    out.at(1, 3) = -(top + bottom) / (top - bottom);
    return out;
}

Matrix4 Matrix4::LookAt(const Vector3& eye, const Vector3& target, const Vector3& up) {
    // Eye space: x right, y up, looking down -z.
    const Vector3 forward = (target - eye).normalized();
    // The order up x forward gives +x for a viewer looking along +z with y up; swapping it would
    // mirror the picture. An up parallel to forward leaves no direction for right.
    const Vector3 right = Vector3::Cross(up, forward).normalized();
    const Vector3 trueUp = Vector3::Cross(forward, right);
    Matrix4 out;
    const Vector3 rows[3] = {right, trueUp, forward * -1.0f};
    for (int r = 0; r < 3; ++r) {
        out.at(r, 0) = rows[r].x;
        out.at(r, 1) = rows[r].y;
        out.at(r, 2) = rows[r].z;
        out.at(r, 3) = -Vector3::Dot(rows[r], eye);
    }
    return out;
}

}  // namespace engine::gl
