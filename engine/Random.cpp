#include "engine/Random.h"

#include <random>

namespace engine {

namespace {

std::mt19937& Generator() {
    static std::mt19937 generator;
    return generator;
}

}  // namespace

void Random::Seed(std::uint32_t seed) {
    Generator().seed(seed);
}

std::uint32_t Random::NextUInt() {
    return static_cast<std::uint32_t>(Generator()());
}

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Reject the top values that would make some results likelier than others.
    const std::uint64_t limit = ((std::uint64_t{1} << 32) / span) * span;
    std::uint64_t draw = NextUInt();
    while (draw >= limit) {
        draw = NextUInt();
    }
    return static_cast<int>(static_cast<std::int64_t>(min) +
                            static_cast<std::int64_t>(draw % span));
}

float Random::Value() {
    // 24 bits fill a float's mantissa; dividing by 2^24 - 1 reaches 1 exactly.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

}  // namespace engine
