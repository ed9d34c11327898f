#pragma once

namespace Sdk::interf {

/// "com.pelmor.interf.ISdkAdCallback": ad events of one position. Called on native threads.
class ISdkAdCallback {
public:
    virtual ~ISdkAdCallback() = default;
    virtual void OnRewarded(int position) = 0;
    virtual void OnAdClosed(int position) = 0;
    virtual void OnAdFail(int position) = 0;
    virtual void OnAdClick(int position) = 0;
    virtual void OnAdShow(int position) = 0;
};

}  // namespace Sdk::interf
