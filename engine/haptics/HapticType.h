#pragma once

namespace engine {

/// Kinds of haptic feedback a device can give.
enum class HapticType {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact
};

const char* HapticTypeName(HapticType type);

}  // namespace engine
