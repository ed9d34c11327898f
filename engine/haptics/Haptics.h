#pragma once

#include <cstddef>
#include <deque>

#include "engine/haptics/HapticType.h"

namespace engine {

/// Vibrations. The desktop has no vibration motor: requests are only recorded, so tests and
/// the script driver can see them. Main thread only.
class Haptics {
public:
    /// The latest requests kept by the recorder.
    static constexpr size_t kMaxRequests = 1024;
    /// Strength the device picks by itself.
    static constexpr int kDefaultAmplitude = -1;

    struct Request {
        enum class Kind { Haptic, Timed };
        Kind kind;
        HapticType type = HapticType::Selection;  // Haptic only
        int milliseconds = 0;                     // Timed only
        int amplitude = kDefaultAmplitude;        // Timed only: 1..255 or the default
    };

    static void Haptic(HapticType type);
    /// A vibration of `milliseconds` (negative counts as 0) at `amplitude` (clamped to 1..255,
    /// or kDefaultAmplitude).
    static void Vibrate(int milliseconds, int amplitude = kDefaultAmplitude);

    static const std::deque<Request>& Requests();
    static void ClearRequests();
};

}  // namespace engine
