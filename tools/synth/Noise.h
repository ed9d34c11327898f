#pragma once

#include <cstdint>

namespace synth {

/// White noise from a fixed seed, so every build makes the same clips.
class Noise {
public:
    explicit Noise(uint32_t seed = 0x9E3779B9u) : state_(seed == 0 ? 1u : seed) {}

    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

private:
    uint32_t state_;
};

}  // namespace synth
