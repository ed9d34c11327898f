/*
 * Keeps one shared set of hooks, overwritten in place by Reset, so references from Get stay valid.
 */
#include "game/play/PlayHooks.h"

namespace Vyx {

PlayHooks& PlayHooks::Get() {
    static PlayHooks hooks;
    return hooks;
}

void PlayHooks::Reset() {
    Get() = PlayHooks{};
}

}  // namespace Vyx
