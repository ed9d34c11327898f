#pragma once

namespace Vyx {

/// Kinds of haptic feedback the game asks the haptics service for.
enum class HapticTypes {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact
};

}  // namespace Vyx
