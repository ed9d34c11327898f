/*
 * Produces a waveform sample by sample from a frequency given at each call. The phase is a
 * fraction of a cycle; Next advances it by frequency / kSampleRate and shapes the value from
 * before the step, so a new pitch changes the step and not the current position.
 */
#pragma once

#include <cmath>

#include "tools/synth/Signal.h"

namespace synth {

enum class Wave { Sine, Triangle, Square, Saw };

/// A phase-accumulating oscillator, so the pitch may glide without clicks.
class Oscillator {
public:
    explicit Oscillator(Wave wave) : wave_(wave) {}

    /// The next sample at `frequency` Hz.
    float Next(double frequency) {
        const double phase = phase_;
        phase_ += frequency / kSampleRate;
        // Keeps only the fraction, so 0.9 plus a step of 0.3 wraps to 0.2 and precision does not
        // fade on long notes.
        phase_ -= std::floor(phase_);
        return Shape(phase);
    }

private:
    float Shape(double phase) const {
        switch (wave_) {
            case Wave::Sine:
                return static_cast<float>(std::sin(kTau * phase));
            case Wave::Triangle:
                return static_cast<float>(1.0 - 4.0 * std::abs(phase - 0.5));
            case Wave::Square:
                return phase < 0.5 ? 1.0f : -1.0f;
            case Wave::Saw:
                return static_cast<float>(2.0 * phase - 1.0);
        }
        return 0.0f;
    }

    Wave wave_;
    double phase_ = 0.0;
};

}  // namespace synth
