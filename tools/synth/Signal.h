#pragma once

#include <cstddef>
#include <vector>

namespace synth {

constexpr int kSampleRate = 44100;
constexpr double kTau = 6.283185307179586;

/// Mono samples in -1..1 at kSampleRate.
using Samples = std::vector<float>;

inline size_t SamplesFor(double seconds) {
    return static_cast<size_t>(seconds * kSampleRate + 0.5);
}

inline double SecondsAt(size_t index) {
    return static_cast<double>(index) / kSampleRate;
}

}  // namespace synth
