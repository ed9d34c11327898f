/*
 * Passes the native report that network time has been obtained on to the main thread, where the
 * stored action runs.
 */
#include "sdk/imp/SdkNtpAndroidCallbackImp.h"

#include <utility>

#include "framework/Loom.h"
#include "sdk/DebugUtils.h"
#include "sdk/SdkAndroidProxy.h"
#include "sdk/imp/CallbackSupport.h"

namespace Sdk::imp {

using namespace support;

SdkNtpAndroidCallbackImp::SdkNtpAndroidCallbackImp(std::function<void()> action)
    : JavaProxy(SdkAndroidProxy::SDK_NTP_CALLBACK_CLASS), _action(std::move(action)) {}

void SdkNtpAndroidCallbackImp::OnNtpGet() {
    // Calling an empty std::function throws, so none is queued. The action is kept after use, so
    // each further report queues it again.
    if (_action) {
        Vyx::Loom::QueueOnMainThread(_action);
    }
}

void SdkNtpAndroidCallbackImp::Invoke(std::string_view method,
                                      std::span<const engine::android::JavaValue> /*args*/) {
    if (method != "OnNtpGet") {
        LogUnknown("network-time callback", method);
        return;
    }
    OnNtpGet();
}

}  // namespace Sdk::imp
