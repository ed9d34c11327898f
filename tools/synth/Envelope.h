#pragma once

#include <algorithm>
#include <cmath>

namespace synth {

/// Level over a note's life: a linear attack, then an exponential decay towards `sustain`,
/// and a linear release to silence over the note's last `release` seconds.
struct Envelope {
    double attack = 0.005;
    double decay = 0.2;  // time constant of the fall after the attack
    double sustain = 0.0;
    double release = 0.01;

    /// Level at `t` seconds into a note lasting `length` seconds.
    double At(double t, double length) const {
        if (t < 0.0 || t >= length) {
            return 0.0;
        }
        const double rise = attack > 0.0 ? std::min(t / attack, 1.0) : 1.0;
        const double after = std::max(t - attack, 0.0);
        const double fall =
            decay > 0.0 ? sustain + (1.0 - sustain) * std::exp(-after / decay) : 1.0;
        const double end = release > 0.0 ? std::clamp((length - t) / release, 0.0, 1.0) : 1.0;
        return rise * fall * end;
    }
};

}  // namespace synth
