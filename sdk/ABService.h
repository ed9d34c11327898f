#pragma once

namespace Vyx {

/// The remote gameplay switches, each validated with a fixed fallback. Read afresh at every
/// call; nothing is cached. Main thread only.
class ABService {
public:
    static constexpr const char* FUN_SWITCH = "fun_switch";
    static constexpr const char* FUN_RATE_SWITCH = "fun_rate_switch";

    /// The skin set of a new player, 1 to 5 (else 1).
    static int GetDefaultSkin();
    /// 1 to 3 (else 2).
    static int GetGameDifficulty();
    /// How the power-up guides are shown, 1 to 3 (else 3: not at all).
    static int GetPropsGuide();
    /// Which first merges to 128 and 256 give a power-up, 1 to 3 (else 1).
    static int GetReward128_256();
    /// The rating prompt is offered only when the remote value is 1.
    static bool EvaluateSwitch();
};

}  // namespace Vyx
