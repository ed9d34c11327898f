#pragma once

#include <functional>

#include "engine/android/JavaProxy.h"
#include "sdk/interf/ISdkNtpCallback.h"

namespace Sdk::imp {

/// Network time obtained: runs its action on the main thread.
class SdkNtpAndroidCallbackImp final : public engine::android::JavaProxy,
                                       public interf::ISdkNtpCallback {
public:
    explicit SdkNtpAndroidCallbackImp(std::function<void()> action);

    void OnNtpGet() override;
    void Invoke(std::string_view method, std::span<const engine::android::JavaValue> args) override;

private:
    const std::function<void()> _action;
};

}  // namespace Sdk::imp
