#pragma once

#include <cstdint>

namespace Vyx {

/// A 3-vector of 32-bit floats as the record stores it.
struct CubeVector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    friend bool operator==(const CubeVector3&, const CubeVector3&) = default;
};

/// One cube of a stored field or of a formation: its number, position relative to the play field
/// and orientation as Euler angles in degrees.
struct CubeMatrix {
    std::int32_t num = 0;
    CubeVector3 pos;
    CubeVector3 rotation;

    CubeMatrix() = default;
    CubeMatrix(std::int32_t number, CubeVector3 position, CubeVector3 eulerAngles)
        : num(number), pos(position), rotation(eulerAngles) {}
    CubeMatrix(std::int32_t number, float x, float y, float z, float rx, float ry, float rz)
        : num(number), pos{x, y, z}, rotation{rx, ry, rz} {}

    friend bool operator==(const CubeMatrix&, const CubeMatrix&) = default;
};

}  // namespace Vyx
