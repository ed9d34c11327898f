#include "sdk/SdkAndroidProxy.h"

#include <utility>

#include "engine/Log.h"
#include "sdk/StandInClock.h"
#include "sdk/imp/SdkAbAndroidCallbackImp.h"
#include "sdk/imp/SdkAdAndroidCallbackImp.h"
#include "sdk/imp/SdkNtpAndroidCallbackImp.h"

namespace Sdk {
namespace {

using engine::android::JavaProxyRef;

// A null record is sent as empty text, so the native method still receives its statics argument.
std::string StaticsString(const SdkStaticsBean* staticsBean) {
    return staticsBean != nullptr ? staticsBean->Convert2String() : std::string();
}

}  // namespace

SdkAndroidProxy::SdkAndroidProxy(std::shared_ptr<engine::android::JavaRuntime> runtime)
    : runtime_(std::move(runtime)) {}

SdkAndroidProxy::~SdkAndroidProxy() = default;

// Without the native object every call answers its type's zero value.
template <class T, class... Args>
T SdkAndroidProxy::Ask(const char* method, Args&&... args) {
    if (!_androidJavaObject) {
        return T{};
    }
    return _androidJavaObject->CallResult<T>(method, std::forward<Args>(args)...);
}

// Without the native object the call is dropped silently; the one error line for that is written
// in OnGameInit.
template <class... Args>
void SdkAndroidProxy::Tell(const char* method, Args&&... args) {
    if (_androidJavaObject) {
        _androidJavaObject->CallVoid(method, std::forward<Args>(args)...);
    }
}

void SdkAndroidProxy::OnGameInit() {
    // The runtime may be null, in which case the object stays null and the check below reports it,
    // the same as when the lookup finds nothing.
    if (runtime_) {
        _androidJavaObject = runtime_->GetStaticObject(SDK_MAIN_CLASS, "sInstance");
    }
    if (!_androidJavaObject) {
        engine::Log::Error("SdkManager_Game--native SDK object missing; no ads, events or links");
        return;
    }
    Tell("OnGameInit");
}

// Does nothing when OnGameInit found no object, so it has to be called after it. The clock is held
// in a member because the time queries use it later.
void SdkAndroidProxy::FollowGameTime() {
    if (_androidJavaObject) {
        standInClock_ = StandInClock::Start(_androidJavaObject);
    }
}

std::shared_ptr<imp::SdkAdAndroidCallbackImp> SdkAndroidProxy::AdapterFor(int position) {
    // The lookup inserts an empty entry for a new position, and the adapter is filled in at once.
    // Later calls for position 3, say, get the same adapter back, so listening and showing share
    // it.
    auto& adapter = _adCallbacks[position];
    if (!adapter) {
        adapter = std::make_shared<imp::SdkAdAndroidCallbackImp>(position);
    }
    return adapter;
}

bool SdkAndroidProxy::Show(const char* method, int position, const SdkStaticsBean* staticsBean,
                           interf::SdkAction sdkCallback, ShowKind kind) {
    const std::string statics = StaticsString(staticsBean);
    const bool rewarded = kind == ShowKind::Rewarded;
    // Interstitial kinds cost one extra native call here, and Load2ShowAd is among them: without a
    // cached ad its show request still goes out, but its callback will not run. Rewarded shows
    // skip the test and keep their callback.
    if (!rewarded && !HadCache(position)) {
        // No ad to show: the caller's callback is not kept, or a later close would run it.
        sdkCallback = nullptr;
    }
    auto adapter = AdapterFor(position);
    // Must come before the native call: callbacks arrive on native threads and could reach the
    // adapter before the call returns. It also runs when the callback was cleared above, so the
    // adapter is told about every show.
    adapter->Prepare(std::move(sdkCallback), rewarded);
    return Ask<bool>(method, position, statics, JavaProxyRef(adapter));
}

bool SdkAndroidProxy::ShowOpenAd(int position, const SdkStaticsBean* staticsBean,
                                 interf::SdkAction sdkCallback) {
    return Show("ShowOpenAd", position, staticsBean, std::move(sdkCallback),
                ShowKind::Interstitial);
}

bool SdkAndroidProxy::ShowAd(int position, const SdkStaticsBean* staticsBean,
                             interf::SdkAction sdkCallback) {
    return Show("ShowAd", position, staticsBean, std::move(sdkCallback), ShowKind::Interstitial);
}

bool SdkAndroidProxy::Load2ShowAd(int position, const SdkStaticsBean* staticsBean,
                                  interf::SdkAction sdkCallback) {
    return Show("Load2ShowAd", position, staticsBean, std::move(sdkCallback),
                ShowKind::Interstitial);
}

// Follows the rewarded path of Show, preparing the adapter first and not testing the cache, but
// uses Tell because there is no answer to return.
void SdkAndroidProxy::Load2ShowRewardAd(int position, const SdkStaticsBean* staticsBean,
                                        interf::SdkAction sdkCallback) {
    const std::string statics = StaticsString(staticsBean);
    auto adapter = AdapterFor(position);
    adapter->Prepare(std::move(sdkCallback), true);
    Tell("Load2ShowRewardAd", position, statics, JavaProxyRef(adapter));
}

bool SdkAndroidProxy::ShowRewardAd(int position, const SdkStaticsBean* staticsBean,
                                   interf::SdkAction sdkCallback) {
    return Show("ShowRewardAd", position, staticsBean, std::move(sdkCallback), ShowKind::Rewarded);
}

void SdkAndroidProxy::LoadAd(int position) {
    Tell("LoadAd", position);
}
void SdkAndroidProxy::LoadRewardAd(int position) {
    Tell("LoadRewardAd", position);
}
bool SdkAndroidProxy::HadCache(int position) {
    return Ask<bool>("HadCache", position);
}

void SdkAndroidProxy::AdPageShow(int position, const SdkStaticsBean* staticsBean) {
    Tell("AdPageShow", position, StaticsString(staticsBean));
}

void SdkAndroidProxy::Load2ShowBanner(int position, const SdkStaticsBean* staticsBean) {
    Tell("Load2ShowBanner", position, StaticsString(staticsBean));
}

void SdkAndroidProxy::SetBannerVisible(bool isVisible) {
    Tell("SetBannerVisible", isVisible);
}

void SdkAndroidProxy::AdPageClick(int position, const SdkStaticsBean* staticsBean) {
    Tell("AdPageClick", position, StaticsString(staticsBean));
}

// The action stays in the facade's lists; the native side only learns of the adapter.
void SdkAndroidProxy::AddAdListener(int position, interf::SdkAction /*action*/) {
    // Passes the same adapter that a show for this position uses, created here if this is the
    // first call for it.
    Tell("AddAdListener", position, JavaProxyRef(AdapterFor(position)));
}

void SdkAndroidProxy::Jump2PrivacyCenter() {
    Tell("Jump2PrivacyCenter");
}
void SdkAndroidProxy::Jump2TermsUseCenter() {
    Tell("Jump2TermsUseCenter");
}
void SdkAndroidProxy::Jump2Email() {
    Tell("Jump2Email");
}
void SdkAndroidProxy::Jump2GpMark() {
    Tell("Jump2GpMark");
}
void SdkAndroidProxy::Jump2FbPage() {
    Tell("Jump2FbPage");
}
bool SdkAndroidProxy::IsLoadingReady() {
    return Ask<bool>("IsLoadingReady");
}
// Asks for std::int32_t, the width of a Java int. Without the native object the answer is 0.
int SdkAndroidProxy::GetNotchScreen() {
    return Ask<std::int32_t>("GetNotchScreen");
}
int SdkAndroidProxy::GetAdTimes() {
    return Ask<std::int32_t>("GetAdTimes");
}
bool SdkAndroidProxy::GetLogSwitch() {
    return Ask<bool>("GetLogSwitch");
}
std::string SdkAndroidProxy::GetBuglyId() {
    return Ask<std::string>("GetBuglyId");
}
bool SdkAndroidProxy::IsUpdateUser() {
    return Ask<bool>("IsUpdateUser");
}

void SdkAndroidProxy::PostAbRequest(const std::string& serverIdName) {
    Tell("PostAbRequest", serverIdName);
}

// Without the native object this is empty text, which AbValueReader treats as having no value.
std::string SdkAndroidProxy::GetAbContent(const std::string& serverIdName) {
    return Ask<std::string>("GetAbContent", serverIdName);
}

// A stand-in following game time is brought up to this moment first, so the time read is the
// game's time now, as the offline proxy reports it.
std::int64_t SdkAndroidProxy::GetCurrentNtpTime() {
    if (standInClock_) {
        standInClock_->Sync();
    }
    return Ask<std::int64_t>("GetCurrentNtpTime");
}

bool SdkAndroidProxy::HadInitNtpTime() {
    if (standInClock_) {
        standInClock_->Sync();
    }
    return Ask<bool>("HadInitNtpTime");
}

// Makes a new adapter on each call, knowing only the experiment name. The proxy keeps no pointer
// to it; the only one goes into the reference given to Java. The action is ignored here.
void SdkAndroidProxy::AddAbListener(const std::string& abName, interf::SdkAction /*action*/) {
    Tell("AddAbListener", abName,
         JavaProxyRef(std::make_shared<imp::SdkAbAndroidCallbackImp>(abName)));
}

// Unlike the ad and experiment listeners, the action itself goes into the adapter, so the proxy
// hands over everything needed to run it.
void SdkAndroidProxy::AddNtpListener(interf::SdkAction action) {
    Tell("AddNtpListener",
         JavaProxyRef(std::make_shared<imp::SdkNtpAndroidCallbackImp>(std::move(action))));
}

// The two values and the extras are folded into one string, so the native method takes just the
// event name and that text.
void SdkAndroidProxy::Statics512(const std::string& eventName, const std::string& ebk1,
                                 const std::string& ebk2, const StaticsParams& expands) {
    Tell("Statics512", eventName, SdkStaticsBean::Convert2StaticsString(ebk1, ebk2, expands));
}

void SdkAndroidProxy::Statics513(const std::string& eventName, const std::string& ebk1,
                                 const std::string& ebk2, const StaticsParams& expands) {
    Tell("Statics513", eventName, SdkStaticsBean::Convert2StaticsString(ebk1, ebk2, expands));
}

}  // namespace Sdk
