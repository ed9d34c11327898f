#pragma once

#include <cstdint>

namespace engine {

/// The one random source of the game. A seed gives the same sequence on every platform: the
/// generator is std::mt19937 and the mapping to ranges is our own (no std distributions).
class Random {
public:
    static void Seed(std::uint32_t seed);
    /// An integer in [min, max); min when max <= min.
    static int Range(int min, int max);
    /// A float in [min, max], both ends included.
    static float Range(float min, float max);
    /// A float in [0, 1], both ends included.
    static float Value();
    /// The next raw 32 bits.
    static std::uint32_t NextUInt();
};

}  // namespace engine
