/*
 * Refused calls leave lastTime alone, so repeated tapping does not lengthen the wait.
 */
#include "sdk/QuickUtils.h"

#include <cmath>

#include "engine/Time.h"

namespace Sdk {

bool QuickUtils::IsValid() {
    const float now = engine::Time::unscaledTime();
    if (std::fabs(now - lastTime) < INTERVAL_TIME) {
        return false;
    }
    lastTime = now;
    return true;
}

}  // namespace Sdk
