#include "sdk/SdkDebugHooks.h"

#include "sdk/SdkMgr.h"
#include "sdk/sim/SimSdkCenter.h"

namespace Sdk {

bool SdkDebugHooks::FailNextAdShow() {
    auto simulator = SdkMgr::Instance().Simulator();
    if (simulator) {
        simulator->FailNextShow();
    }
    return simulator != nullptr;
}

bool SdkDebugHooks::CloseNextRewardEarly() {
    auto simulator = SdkMgr::Instance().Simulator();
    if (simulator) {
        simulator->CloseNextRewardEarly();
    }
    return simulator != nullptr;
}

}  // namespace Sdk
