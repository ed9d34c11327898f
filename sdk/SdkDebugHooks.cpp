/*
 * Forwards named control calls to the object from SdkMgr::StandIn; a true answer says the call was
 * made, not that an ad has failed or closed yet.
 */
#include "sdk/SdkDebugHooks.h"

#include "engine/android/JavaObject.h"
#include "sdk/SdkMgr.h"
#include "sdk/sim/SimSdkCenter.h"

namespace Sdk {
namespace {

bool TellStandIn(const char* method) {
    const auto standIn = SdkMgr::Instance().StandIn();
    if (standIn) {
        standIn->CallVoid(method);
    }
    return standIn != nullptr;
}

}  // namespace

bool SdkDebugHooks::FailNextAdShow() {
    return TellStandIn(sim::SimSdkCenter::FAIL_NEXT_SHOW);
}

bool SdkDebugHooks::CloseNextRewardEarly() {
    return TellStandIn(sim::SimSdkCenter::CLOSE_NEXT_REWARD_EARLY);
}

}  // namespace Sdk
