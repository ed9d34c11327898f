#pragma once

#include <string>

namespace Sdk::interf {

/// "com.pelmor.interf.ISdkAbCallback": A/B content arrived. Called on native threads.
class ISdkAbCallback {
public:
    virtual ~ISdkAbCallback() = default;
    virtual void OnAbSuccess(const std::string& abName, bool isCache) = 0;
};

}  // namespace Sdk::interf
