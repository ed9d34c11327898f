#pragma once

#include <functional>
#include <memory>

#include "engine/android/JavaProxy.h"
#include "sdk/interf/ISdkAdCallback.h"

namespace Sdk::imp {

/// The ad events of one position, as the native side sees them. Native threads only compare
/// the position, log and queue a step on the main thread; the callback of the pending show is
/// kept and run there.
class SdkAdAndroidCallbackImp final : public engine::android::JavaProxy,
                                      public interf::ISdkAdCallback,
                                      public std::enable_shared_from_this<SdkAdAndroidCallbackImp> {
public:
    explicit SdkAdAndroidCallbackImp(int position);

    /// Main thread: the callback of the show now asked for; replaces any pending one.
    void Prepare(std::function<void()> action, bool isReward);
    int Position() const { return _position; }

    void OnRewarded(int position) override;
    void OnAdClosed(int position) override;
    void OnAdFail(int position) override;
    void OnAdClick(int position) override;
    void OnAdShow(int position) override;

    void Invoke(std::string_view method, std::span<const engine::android::JavaValue> args) override;

private:
    using Step = void (SdkAdAndroidCallbackImp::*)();

    void Queue(Step step);
    void RewardStep();
    void CloseStep();
    void FailStep();
    void ClickStep();
    void ShowStep();

    // Touched on the main thread only.
    std::function<void()> _action;
    bool _isReward = false;
    const int _position;
};

}  // namespace Sdk::imp
