#pragma once

#include <cstddef>
#include <vector>

namespace synth {

// The browser build synthesizes at half the rate: its clips are part of the download, and the
// top octave is the cheaper thing to give up.
#ifndef CUBELANE_SYNTH_SAMPLE_RATE
#define CUBELANE_SYNTH_SAMPLE_RATE 44100
#endif
constexpr int kSampleRate = CUBELANE_SYNTH_SAMPLE_RATE;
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
