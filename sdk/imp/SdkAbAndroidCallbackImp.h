#pragma once

#include <string>

#include "engine/android/JavaProxy.h"
#include "sdk/interf/ISdkAbCallback.h"

namespace Sdk::imp {

/// A/B updates of one experiment: hands them to the facade's listeners on the main thread.
class SdkAbAndroidCallbackImp final : public engine::android::JavaProxy,
                                      public interf::ISdkAbCallback {
public:
    explicit SdkAbAndroidCallbackImp(std::string abName);

    void OnAbSuccess(const std::string& abName, bool isCache) override;
    void Invoke(std::string_view method, std::span<const engine::android::JavaValue> args) override;

private:
    const std::string _abName;
};

}  // namespace Sdk::imp
