/*
 * Asks the native log switch at each call; lines sent while it is off are dropped, not queued.
 */
#include "sdk/DebugUtils.h"

#include "engine/Log.h"
#include "sdk/SdkMgr.h"

namespace Sdk {

void DebugUtils::Log(std::string_view message) {
    if (SdkMgr::LogSwitchOn()) {
        engine::Log::Info(message);
    }
}

void DebugUtils::LogError(std::string_view message) {
    if (SdkMgr::LogSwitchOn()) {
        engine::Log::Error(message);
    }
}

}  // namespace Sdk
