#pragma once

#include <algorithm>
#include <cmath>

#include "tools/synth/Signal.h"

namespace synth {

/// A one-pole low-pass: cheap smoothing of noise and edges.
class LowPass {
public:
    float Next(float input, double cutoff) {
        const double a = 1.0 - std::exp(-kTau * cutoff / kSampleRate);
        state_ += a * (input - state_);
        return static_cast<float>(state_);
    }

private:
    double state_ = 0.0;
};

/// A state-variable filter giving its band-pass output; the centre may move every sample.
class BandPass {
public:
    float Next(float input, double centre, double q) {
        const double f =
            2.0 * std::sin(kTau / 2.0 * std::min(centre, kSampleRate / 6.0) / kSampleRate);
        const double damping = 1.0 / std::max(q, 0.5);
        low_ += f * band_;
        const double high = input - low_ - damping * band_;
        band_ += f * high;
        return static_cast<float>(band_);
    }

private:
    double low_ = 0.0;
    double band_ = 0.0;
};

}  // namespace synth
