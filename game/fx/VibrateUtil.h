#pragma once

#include <functional>

#include "game/fx/HapticTypes.h"

namespace Vyx {

/// Short vibrations of play. Gated calls honour the player's vibration switch and a 0.2 s
/// lockout from the start of the last vibration, so bursts of launches and merges never pile
/// up: requests inside the lockout are dropped. Main thread only.
class VibrateUtil {
public:
    static constexpr float LOCKOUT_SECONDS = 0.2f;

    /// The device side: a haptic by type, and a timed vibration (amplitude -1 = device default).
    struct Output {
        std::function<void(HapticTypes)> haptic;
        std::function<void(int milliseconds, int amplitude)> timed;
    };

    /// Gated haptic.
    static void Vibrate(HapticTypes hapticTypes);
    /// The same haptic, without the switch and without the lockout.
    static void Vibrate2(HapticTypes hapticTypes);
    /// Gated timed vibration.
    static void Vibrate3(int milliseconds, int amplitude);

    static bool IsLocked() { return isVibrate; }

    /// Replaces the device side; an empty Output restores the platform haptics.
    static void SetOutput(Output output);
    /// Clears the lockout, for tests (the lockout timer dies with an engine reset).
    static void ResetForTests();

private:
    /// Answers whether a gated vibration may start now, and starts the lockout if so.
    static bool TryStartLockout();

    static inline bool isVibrate = false;
};

}  // namespace Vyx
