#pragma once

#include "sdk/SdkStaticsBean.h"

namespace Vyx {

/// An ad placement and, as static fields, the placements of the game with their analytics
/// records. Created once, shared by all callers, never changed.
class AdPosition {
public:
    explicit constexpr AdPosition(int id) : Id(id) {}

    const int Id;

    static const AdPosition AdPosition_Banner;
    static const AdPosition AdPosition_Full;
    static const AdPosition AdPosition_Reward;
    static const AdPosition AdPosition_open;

    static const Sdk::SdkStaticsBean AD_REWARD_DOUABLE;
    static const Sdk::SdkStaticsBean AD_FREE_BOMB;
    static const Sdk::SdkStaticsBean AD_FREE_MAGNET;
    static const Sdk::SdkStaticsBean AD_GAME_OVER;
    static const Sdk::SdkStaticsBean AD_START_GAME_MATRIX;
    static const Sdk::SdkStaticsBean AD_OPEN;
    static const Sdk::SdkStaticsBean AD_CUBE_CREATED;
    static const Sdk::SdkStaticsBean AD_RESTART;
    static const Sdk::SdkStaticsBean AD_BANNER;
};

inline constexpr AdPosition AdPosition::AdPosition_Banner{1};
inline constexpr AdPosition AdPosition::AdPosition_Full{2};
inline constexpr AdPosition AdPosition::AdPosition_Reward{3};
inline constexpr AdPosition AdPosition::AdPosition_open{4};

}  // namespace Vyx
