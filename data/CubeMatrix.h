#pragma once

#include <bit>
#include <cstdint>

#include "engine/Vector3.h"

namespace Vyx {

/// The largest cube the game makes; merging two of them removes both.
inline constexpr std::int32_t kLargestCubeNumber = 524288;

/// A number a cube can carry: a power of two from 2 to the largest cube.
constexpr bool IsCubeNumber(std::int64_t number) {
    return number >= 2 && number <= kLargestCubeNumber &&
           std::has_single_bit(static_cast<std::uint64_t>(number));
}

/// One cube of a stored field or of a formation: its number, position relative to the play field
/// and orientation as Euler angles in degrees.
struct CubeMatrix {
    std::int32_t num = 0;
    engine::Vector3 pos;
    engine::Vector3 rotation;

    CubeMatrix() = default;
    CubeMatrix(std::int32_t number, engine::Vector3 position, engine::Vector3 eulerAngles)
        : num(number), pos(position), rotation(eulerAngles) {}
    CubeMatrix(std::int32_t number, float x, float y, float z, float rx, float ry, float rz)
        : num(number), pos{x, y, z}, rotation{rx, ry, rz} {}

    friend bool operator==(const CubeMatrix&, const CubeMatrix&) = default;
};

}  // namespace Vyx
