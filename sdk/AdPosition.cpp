/*
 * Builds each placement's analytics record once, from a short code stored as ebk1. The records are
 * initialised at run time, unlike the constexpr ids in the header, so static initialisers in other
 * source files must not rely on them being ready.
 */
#include "sdk/AdPosition.h"

namespace Vyx {
namespace {

Sdk::SdkStaticsBean Placement(const char* code) {
    return Sdk::SdkStaticsBean::Builder().SetEbk1(code).Build();
}

}  // namespace

const Sdk::SdkStaticsBean AdPosition::AD_REWARD_DOUABLE = Placement("ji_1");
const Sdk::SdkStaticsBean AdPosition::AD_FREE_BOMB = Placement("ji_2");
const Sdk::SdkStaticsBean AdPosition::AD_FREE_MAGNET = Placement("ji_3");
const Sdk::SdkStaticsBean AdPosition::AD_GAME_OVER = Placement("ji_4");
const Sdk::SdkStaticsBean AdPosition::AD_START_GAME_MATRIX = Placement("ji_5");
const Sdk::SdkStaticsBean AdPosition::AD_OPEN = Placement("fl_0");
const Sdk::SdkStaticsBean AdPosition::AD_CUBE_CREATED = Placement("fl_1");
const Sdk::SdkStaticsBean AdPosition::AD_RESTART = Placement("fl_2");
const Sdk::SdkStaticsBean AdPosition::AD_BANNER = Placement("bn_0");

}  // namespace Vyx
