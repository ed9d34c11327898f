#pragma once

namespace Sdk {

/// For the debug window: steer the simulated native layer. Each answers false (and does
/// nothing) when the game does not run over the simulated layer.
class SdkDebugHooks {
public:
    static bool FailNextAdShow();
    static bool CloseNextRewardEarly();
};

}  // namespace Sdk
