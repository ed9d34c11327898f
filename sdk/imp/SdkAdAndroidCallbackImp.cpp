/*
 * Turns ad events that arrive by method name into main-thread steps for one ad position. Invoke
 * picks the event method, which drops events of other positions, logs and queues a step; the step
 * then posts to the facade's listeners. Prepare stores the callback of a show, and the first
 * reward, close or fail step after it uses that callback up, so it runs at most once.
 */
#include "sdk/imp/SdkAdAndroidCallbackImp.h"

#include <utility>

#include "framework/Loom.h"
#include "sdk/DebugUtils.h"
#include "sdk/SdkAndroidProxy.h"
#include "sdk/imp/CallbackSupport.h"

namespace Sdk::imp {

using namespace support;

SdkAdAndroidCallbackImp::SdkAdAndroidCallbackImp(int position)
    : JavaProxy(SdkAndroidProxy::SDK_AD_CALLBACK_CLASS), _position(position) {}

// The flag selects the step that may run the action: the reward step when true, the close step
// when false.
void SdkAdAndroidCallbackImp::Prepare(std::function<void()> action, bool isReward) {
    _action = std::move(action);
    _isReward = isReward;
}

void SdkAdAndroidCallbackImp::OnRewarded(int position) {
    if (position != _position) {
        return;
    }
    DebugUtils::Log("SdkManager_Game--OnRewarded," + std::to_string(position));
    Queue(&SdkAdAndroidCallbackImp::RewardStep);
}

void SdkAdAndroidCallbackImp::OnAdClosed(int position) {
    if (position != _position) {
        return;
    }
    DebugUtils::Log("SdkManager_Game--OnAdClosed," + std::to_string(position) +
                    "--thread:" + ThreadDescription());
    Queue(&SdkAdAndroidCallbackImp::CloseStep);
}

void SdkAdAndroidCallbackImp::OnAdFail(int position) {
    if (position != _position) {
        return;
    }
    DebugUtils::Log("SdkManager_Game--OnAdFail," + std::to_string(position));
    Queue(&SdkAdAndroidCallbackImp::FailStep);
}

void SdkAdAndroidCallbackImp::OnAdClick(int position) {
    if (position != _position) {
        return;
    }
    DebugUtils::Log("SdkManager_Game--OnAdClick," + std::to_string(position));
    Queue(&SdkAdAndroidCallbackImp::ClickStep);
}

void SdkAdAndroidCallbackImp::OnAdShow(int position) {
    if (position != _position) {
        return;
    }
    DebugUtils::Log("SdkManager_Game--OnAdShow," + std::to_string(position));
    Queue(&SdkAdAndroidCallbackImp::ShowStep);
}

void SdkAdAndroidCallbackImp::Invoke(std::string_view method,
                                     std::span<const engine::android::JavaValue> args) {
    const auto position = engine::android::ArgAs<std::int32_t>(args, 0);
    // The position is read before the method name is looked at, so a call without a readable one
    // is logged as unknown even if its name is valid.
    if (!position) {
        LogUnknown("ad callback", method);
        return;
    }
    if (method == "OnRewarded") {
        OnRewarded(*position);
    } else if (method == "OnAdClosed") {
        OnAdClosed(*position);
    } else if (method == "OnAdFail") {
        OnAdFail(*position);
    } else if (method == "OnAdClick") {
        OnAdClick(*position);
    } else if (method == "OnAdShow") {
        OnAdShow(*position);
    } else {
        LogUnknown("ad callback", method);
    }
}

void SdkAdAndroidCallbackImp::Queue(Step step) {
    // The weak pointer lets the adapter be destroyed while steps are waiting, and a late step then
    // does nothing. The adapter must be owned by a shared_ptr: otherwise the weak pointer is empty
    // and no step ever runs.
    Vyx::Loom::QueueOnMainThread([self = weak_from_this(), step] {
        if (auto adapter = self.lock()) {
            ((*adapter).*step)();
        }
    });
}

// The pending callback is taken before it runs, so a show it starts keeps its own callback.
void SdkAdAndroidCallbackImp::RewardStep() {
    std::function<void()> action = std::exchange(_action, nullptr);
    if (_isReward && action) {
        action();
    }
    WithMgr([this](SdkMgr& mgr) { mgr.PostAdRewardListener(_position); });
}

void SdkAdAndroidCallbackImp::CloseStep() {
    // The callback is taken for both kinds of show. If a rewarded ad closes with its callback
    // still pending, that callback is discarded without running, while the close listeners are
    // told all the same.
    std::function<void()> action = std::exchange(_action, nullptr);
    if (!_isReward && action) {
        action();
    }
    WithMgr([this](SdkMgr& mgr) { mgr.PostAdCloseListener(_position); });
}

void SdkAdAndroidCallbackImp::FailStep() {
    // A failed show runs no callback; clearing it keeps a later reward or close event from running
    // it.
    _action = nullptr;
    WithMgr([this](SdkMgr& mgr) { mgr.PostAdFailListener(_position); });
}

// Clicking and showing leave `_action` in place, since the reward, close or fail step still has to
// decide what becomes of it.
void SdkAdAndroidCallbackImp::ClickStep() {
    WithMgr([this](SdkMgr& mgr) { mgr.PostAdClickListener(_position); });
}

void SdkAdAndroidCallbackImp::ShowStep() {
    WithMgr([this](SdkMgr& mgr) { mgr.PostAdShowListener(_position); });
}

}  // namespace Sdk::imp
