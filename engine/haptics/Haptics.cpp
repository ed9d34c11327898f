/*
 * Turns vibration calls into entries of one bounded, process-wide queue. Haptic() and Vibrate()
 * normalise their arguments and pass through Record(), while Requests() hands out the live queue
 * by reference, so later calls change what a reader holds.
 */
#include "engine/haptics/Haptics.h"

#include <algorithm>

namespace engine {
namespace {

std::deque<Haptics::Request>& Recorded() {
    static std::deque<Haptics::Request> requests;
    return requests;
}

void Record(const Haptics::Request& request) {
    auto& requests = Recorded();
    // Dropping before adding keeps the size at 1024 or less: request 1025 pushes out request 1.
    if (requests.size() == Haptics::kMaxRequests) {
        requests.pop_front();
    }
    requests.push_back(request);
}

}  // namespace

const char* HapticTypeName(HapticType type) {
    switch (type) {
        case HapticType::Selection:
            return "Selection";
        case HapticType::Success:
            return "Success";
        case HapticType::Warning:
            return "Warning";
        case HapticType::Failure:
            return "Failure";
        case HapticType::LightImpact:
            return "LightImpact";
        case HapticType::MediumImpact:
            return "MediumImpact";
        case HapticType::HeavyImpact:
            return "HeavyImpact";
    }
    return "Unknown";
}

void Haptics::Haptic(HapticType type) {
    Record({Request::Kind::Haptic, type, 0, kDefaultAmplitude});
}

void Haptics::Vibrate(int milliseconds, int amplitude) {
    // The default, -1, bypasses the clamp, which would turn it into 1; 0 becomes 1 and 300 becomes
    // 255.
    const int strength = amplitude == kDefaultAmplitude ? amplitude : std::clamp(amplitude, 1, 255);
    Record({Request::Kind::Timed, HapticType::Selection, std::max(milliseconds, 0), strength});
}

const std::deque<Haptics::Request>& Haptics::Requests() {
    return Recorded();
}

void Haptics::ClearRequests() {
    Recorded().clear();
}

}  // namespace engine
