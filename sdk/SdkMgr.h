#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/android/JavaValue.h"
#include "framework/CallBackFunc.h"
#include "sdk/SdkCallLog.h"
#include "sdk/SdkOptions.h"
#include "sdk/SdkStaticsBean.h"
#include "sdk/interf/ISdk.h"

namespace engine::android {
class JavaRuntime;
}

namespace Sdk::sim {
class SimSdkCenter;
}

namespace Sdk {

/// The one facade over the native SDK layer: picks the platform proxy at OnGameInit, logs each
/// call, keeps the listener lists for ad events, A/B updates and network time, and reads remote
/// values. Main thread only, except LogSwitchOn().
class SdkMgr {
public:
    static constexpr std::string_view LOG_TAG = "SdkManager_Game";
    /// A standing listener; equal when owner and handler are equal, so it can be removed again.
    using Action = Vyx::CallBackFunc;

    static SdkMgr& Instance();
    static bool HasInstance();
    /// Stops the simulated native layer, forgets the instance and the options.
    static void ResetForTests();

    /// How to run off the device; read at OnGameInit. On Android the platform layer passes its
    /// Java runtime, which wins over the options.
    static void Configure(SdkOptions options,
                          std::shared_ptr<engine::android::JavaRuntime> deviceRuntime = nullptr);
    /// Any thread: the native layer's log switch (false until OnGameInit has finished).
    static bool LogSwitchOn() { return _needLog.load(); }

    SdkMgr(const SdkMgr&) = delete;
    SdkMgr& operator=(const SdkMgr&) = delete;
    ~SdkMgr();

    /// Joins the simulated native layer's threads; call at quit. Safe to call twice.
    void Shutdown();
    /// The native SDK object when it is a stand-in (android-sim, android-jvm), else null: it
    /// also answers the stand-ins' control calls (see SimSdkCenter).
    engine::android::JavaObjectRef StandIn() const;
    /// The simulated native SDK object when running android-sim, else null.
    std::shared_ptr<sim::SimSdkCenter> Simulator() const { return simulator_; }

    /// Every call that reached the facade since the last take, as one JSON line.
    std::string TakeCallsJson() { return calls_.TakeJson(); }
    const SdkCallLog& Calls() const { return calls_; }

    void OnGameInit();
    void OnGameEnter();
    void LoadAd(int position);
    bool ShowOpenAd(int position, const SdkStaticsBean* staticsBean, interf::SdkAction sdkCallback);
    bool ShowAd(int position, const SdkStaticsBean* staticsBean, interf::SdkAction sdkCallback);
    bool Load2ShowAd(int position, const SdkStaticsBean* staticsBean,
                     interf::SdkAction sdkCallback);
    void LoadRewardAd(int position);
    void Load2ShowRewardAd(int position, const SdkStaticsBean* staticsBean,
                           interf::SdkAction sdkCallback);
    bool ShowRewardAd(int position, const SdkStaticsBean* staticsBean,
                      interf::SdkAction sdkCallback);
    bool HadCache(int position);
    void AdPageShow(int position, const SdkStaticsBean* staticsBean);
    void Load2ShowBanner(int position, const SdkStaticsBean* staticsBean);
    void SetBannerVisible(bool isVisible);
    void AdPageClick(int position, const SdkStaticsBean* staticsBean);
    void Jump2PrivacyCenter();
    void Jump2TermsUseCenter();
    void Jump2Email();
    void Jump2GpMark();
    void Jump2FbPage();
    bool IsLoadingReady();
    int GetNotchScreen();
    int GetAdTimes();
    bool GetLogSwitch();
    std::string GetBuglyId();
    bool IsUpdateUser();
    void PostAbRequest(const std::string& serverIdName);
    std::string GetAbContent(const std::string& serverIdName);
    std::int64_t GetCurrentNtpTime();
    bool HadInitNtpTime();
    void Statics512(const std::string& eventName, const std::string& ebk1, const std::string& ebk2,
                    const StaticsParams& expands);
    void Statics513(const std::string& eventName, const std::string& ebk1, const std::string& ebk2,
                    const StaticsParams& expands);

    // Listener registry.
    void AddAdRewardListener(int position, const Action& action);
    void AddAdCloseListener(int position, const Action& action);
    void AddAdFailListener(int position, const Action& action);
    void AddAdClickListener(int position, const Action& action);
    void RemoveAdRewardListener(int position, const Action& action);
    void RemoveAdCloseListener(int position, const Action& action);
    void RemoveAdFailListener(int position, const Action& action);
    void RemoveAdClickListener(int position, const Action& action);
    /// Run the listeners of the position in order; a failing one ends the posting and its
    /// failure reaches the caller.
    void PostAdRewardListener(int position);
    void PostAdCloseListener(int position);
    void PostAdFailListener(int position);
    void PostAdClickListener(int position);
    void PostAdShowListener(int position);

    void AddAbListener(const std::string& abName, const Action& action);
    void RemoveAbListener(const std::string& abName, const Action& action);
    void PostAbListener(const std::string& abName);

    /// Runs the action at once when network time is known; otherwise keeps it until it is.
    void AddNtpListener(const Action& action);
    void RemoveNtpListener(const Action& action);
    void OnNtpCallback();

    bool NeedLog() const { return _needLog.load(); }

    /// A remote value: the member `childKey` of experiment `key`, converted to T, or
    /// `defaultValue` when there is no content, no such member, an empty value, or a value that
    /// does not convert. Instantiated for int, std::int64_t, float, bool and std::string.
    template <class T>
    T GetAB(const std::string& key, const std::string& childKey, T defaultValue);

private:
    using ListenerMap = std::map<int, std::vector<Action>>;

    SdkMgr() = default;
    static std::unique_ptr<SdkMgr>& Holder();

    /// The proxy, or null (logged) before OnGameInit.
    interf::ISdk* Proxy(std::string_view method);
    void SelectProxy();
    void AddAdListener(ListenerMap& map, int position, const Action& action);
    void Record(std::string method, std::vector<SdkCallArg> args = {});

    static inline std::atomic<bool> _needLog{false};
    static inline std::optional<SdkOptions> options_;
    static inline std::shared_ptr<engine::android::JavaRuntime> deviceRuntime_;

    std::map<std::string, std::vector<Action>> abCallbacks;
    std::optional<std::vector<Action>> ntpCallbacks;
    ListenerMap adRewardCallbacks;
    ListenerMap adCloseCallbacks;
    ListenerMap adFailCallbacks;
    ListenerMap adClickCallbacks;
    ListenerMap adShowCallbacks;
    std::unique_ptr<interf::ISdk> _sdk;
    std::shared_ptr<sim::SimSdkCenter> simulator_;
    SdkCallLog calls_;
};

extern template int SdkMgr::GetAB<int>(const std::string&, const std::string&, int);
extern template std::int64_t SdkMgr::GetAB<std::int64_t>(const std::string&, const std::string&,
                                                         std::int64_t);
extern template float SdkMgr::GetAB<float>(const std::string&, const std::string&, float);
extern template bool SdkMgr::GetAB<bool>(const std::string&, const std::string&, bool);
extern template std::string SdkMgr::GetAB<std::string>(const std::string&, const std::string&,
                                                       std::string);

}  // namespace Sdk
