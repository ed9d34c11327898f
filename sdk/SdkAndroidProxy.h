#pragma once

#include <map>
#include <memory>

#include "engine/android/JavaRuntime.h"
#include "sdk/interf/ISdk.h"

namespace Sdk::imp {
// A forward declaration is enough because the header only holds shared pointers to this type; the
// source file includes the full definition.
class SdkAdAndroidCallbackImp;
}

namespace Sdk {

class StandInClock;

/// Calls the native SDK object by method name through the Java bridge; callbacks come back
/// through adapter objects on native threads. Main thread only.
class SdkAndroidProxy final : public interf::ISdk {
public:
    // Java classes are found by these texts at run time, so the compiler cannot notice a mismatch
    // after a rename on the Java side.
    static constexpr const char* SDK_MAIN_CLASS = "com.pelmor.SdkCenter";
    static constexpr const char* SDK_AD_CALLBACK_CLASS = "com.pelmor.interf.ISdkAdCallback";
    static constexpr const char* SDK_AB_CALLBACK_CLASS = "com.pelmor.interf.ISdkAbCallback";
    static constexpr const char* SDK_NTP_CALLBACK_CLASS = "com.pelmor.interf.ISdkNtpCallback";

    // A null runtime is accepted; OnGameInit then finds no native object.
    explicit SdkAndroidProxy(std::shared_ptr<engine::android::JavaRuntime> runtime);
    ~SdkAndroidProxy() override;

    void LoadAd(int position) override;
    bool ShowOpenAd(int position, const SdkStaticsBean* staticsBean,
                    interf::SdkAction sdkCallback) override;
    bool ShowAd(int position, const SdkStaticsBean* staticsBean,
                interf::SdkAction sdkCallback) override;
    bool Load2ShowAd(int position, const SdkStaticsBean* staticsBean,
                     interf::SdkAction sdkCallback) override;
    void LoadRewardAd(int position) override;
    void Load2ShowRewardAd(int position, const SdkStaticsBean* staticsBean,
                           interf::SdkAction sdkCallback) override;
    bool ShowRewardAd(int position, const SdkStaticsBean* staticsBean,
                      interf::SdkAction sdkCallback) override;
    bool HadCache(int position) override;
    void AdPageShow(int position, const SdkStaticsBean* staticsBean) override;
    void Load2ShowBanner(int position, const SdkStaticsBean* staticsBean) override;
    void SetBannerVisible(bool isVisible) override;
    void AdPageClick(int position, const SdkStaticsBean* staticsBean) override;
    // The action is not used; the call only registers the position's adapter with the native side.
    void AddAdListener(int position, interf::SdkAction action) override;
    void OnGameInit() override;
    /// After OnGameInit, for a stand-in native layer only: its clock follows game time.
    void FollowGameTime();
    /// The native object read at OnGameInit, or null.
    const engine::android::JavaObjectRef& NativeObject() const { return _androidJavaObject; }
    // Makes no native call; entering the game needs nothing from this proxy.
    void OnGameEnter() override {}
    void Jump2PrivacyCenter() override;
    void Jump2TermsUseCenter() override;
    void Jump2Email() override;
    void Jump2GpMark() override;
    void Jump2FbPage() override;
    bool IsLoadingReady() override;
    int GetNotchScreen() override;
    int GetAdTimes() override;
    bool GetLogSwitch() override;
    std::string GetBuglyId() override;
    bool IsUpdateUser() override;
    void PostAbRequest(const std::string& serverIdName) override;
    std::string GetAbContent(const std::string& serverIdName) override;
    std::int64_t GetCurrentNtpTime() override;
    bool HadInitNtpTime() override;
    void AddAbListener(const std::string& abName, interf::SdkAction action) override;
    void AddNtpListener(interf::SdkAction action) override;
    void Statics512(const std::string& eventName, const std::string& ebk1, const std::string& ebk2,
                    const StaticsParams& expands) override;
    void Statics513(const std::string& eventName, const std::string& ebk1, const std::string& ebk2,
                    const StaticsParams& expands) override;

private:
    // Decides whether Show tests the cache: an Interstitial without a cached ad loses its
    // callback, a Rewarded one keeps it. It also sets the rewarded flag given to the adapter.
    enum class ShowKind { Interstitial, Rewarded };

    /// Prepares the adapter of the position and makes the show call; see the class notes.
    bool Show(const char* method, int position, const SdkStaticsBean* staticsBean,
              interf::SdkAction sdkCallback, ShowKind kind);
    // Never returns null; the adapter is created on the first request for a position.
    std::shared_ptr<imp::SdkAdAndroidCallbackImp> AdapterFor(int position);

    // T needs a value-initialised form to fall back on: false, 0 or empty text. Ask and Tell are
    // defined in the source file, so they can be used only there.
    template <class T, class... Args>
    T Ask(const char* method, Args&&... args);
    template <class... Args>
    void Tell(const char* method, Args&&... args);

    std::shared_ptr<engine::android::JavaRuntime> runtime_;
    // Null until OnGameInit has found the native object, and tested before each use.
    engine::android::JavaObjectRef _androidJavaObject;
    // Entries are added but not removed, so an adapter lives at least as long as the proxy.
    std::map<int, std::shared_ptr<imp::SdkAdAndroidCallbackImp>> _adCallbacks;
    // Null unless FollowGameTime has started it; the time queries test it before syncing.
    std::shared_ptr<StandInClock> standInClock_;
};

}  // namespace Sdk
