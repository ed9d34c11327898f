/*
 * Receives A/B updates from the Java side by method name, drops those for other experiments and
 * queues the listener call on the main thread.
 */
#include "sdk/imp/SdkAbAndroidCallbackImp.h"

#include <utility>

#include "framework/Loom.h"
#include "sdk/DebugUtils.h"
#include "sdk/SdkAndroidProxy.h"
#include "sdk/imp/CallbackSupport.h"

namespace Sdk::imp {

using namespace support;

SdkAbAndroidCallbackImp::SdkAbAndroidCallbackImp(std::string abName)
    : JavaProxy(SdkAndroidProxy::SDK_AB_CALLBACK_CLASS), _abName(std::move(abName)) {}

void SdkAbAndroidCallbackImp::OnAbSuccess(const std::string& abName, bool /*isCache*/) {
    if (abName != _abName) {
        return;
    }
    // The lambda copies the name, because the referenced string may be gone when the queued step
    // runs.
    Vyx::Loom::QueueOnMainThread(
        [abName] { WithMgr([&abName](SdkMgr& mgr) { mgr.PostAbListener(abName); }); });
}

void SdkAbAndroidCallbackImp::Invoke(std::string_view method,
                                     std::span<const engine::android::JavaValue> args) {
    const auto abName = engine::android::ArgAs<std::string>(args, 0);
    // An unreadable experiment name is logged like an unknown method; an unreadable cache flag
    // just counts as false.
    if (method != "OnAbSuccess" || !abName) {
        LogUnknown("A/B callback", method);
        return;
    }
    OnAbSuccess(*abName, engine::android::ArgAs<bool>(args, 1).value_or(false));
}

}  // namespace Sdk::imp
