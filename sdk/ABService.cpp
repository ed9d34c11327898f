/*
 * Reads each switch through GameTagHelper::GetAB at the moment of the call and maps the number to
 * a usable setting.
 */
#include "sdk/ABService.h"

#include "sdk/GameTagHelper.h"

namespace Vyx {
namespace {

// Both bounds are inclusive. The default goes to the lookup, while the fallback replaces a result
// out of range: a game_difficulty of 4 becomes 2.
int Switch(const char* parameter, int defaultValue, int low, int high, int fallback) {
    const int value = GameTagHelper::GetAB<int>(ABService::FUN_SWITCH, parameter, defaultValue);
    return value >= low && value <= high ? value : fallback;
}

}  // namespace

int ABService::GetDefaultSkin() {
    return Switch("default_scene", 1, 1, 5, 1);
}
int ABService::GetGameDifficulty() {
    return Switch("game_difficulty", 2, 1, 3, 2);
}
int ABService::GetPropsGuide() {
    return Switch("props_guide", 3, 1, 3, 3);
}
int ABService::GetReward128_256() {
    return Switch("reward_128_256", 1, 1, 3, 1);
}

bool ABService::EvaluateSwitch() {
    return GameTagHelper::GetAB<int>(FUN_RATE_SWITCH, "fun_rate_switch", 2) == 1;
}

}  // namespace Vyx
