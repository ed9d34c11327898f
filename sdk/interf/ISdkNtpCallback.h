#pragma once

namespace Sdk::interf {

/// "com.pelmor.interf.ISdkNtpCallback": network time obtained. Called on native threads.
class ISdkNtpCallback {
public:
    virtual ~ISdkNtpCallback() = default;
    virtual void OnNtpGet() = 0;
};

}  // namespace Sdk::interf
