/*
 * Forwards the windows' service calls to functions held in one shared WindowServices. Each
 * function in Services picks its entry and passes it to Call, or to CallOr when an answer is
 * needed. An empty entry is logged and skipped, so windows can run before start-up has wired
 * anything or in a test that wires only a few entries.
 */
#include "ui/windows/WindowServices.h"

#include <utility>

#include "engine/Log.h"

namespace Vyx {

WindowServices& WindowServices::Get() {
    static WindowServices services;
    return services;
}

void WindowServices::Reset() {
    // The instance itself stays in place, so the next call through Services sees the empty
    // entries.
    Get() = WindowServices{};
}

namespace {

void NotWired(std::string_view name) {
    engine::Log::Info(std::string(name) + " (not wired)");
}

// Calls the entry when set; otherwise logs and answers the fallback.
template <class R, class F, class... Args>
R CallOr(const F& entry, std::string_view name, R fallback, Args&&... args) {
    // R is deduced from the fallback argument, so passing false or true makes the answer a bool.
    // The entry is checked first because calling an empty std::function throws.
    if (!entry) {
        NotWired(name);
        return fallback;
    }
    return entry(std::forward<Args>(args)...);
}

template <class F, class... Args>
void Call(const F& entry, std::string_view name, Args&&... args) {
    if (!entry) {
        NotWired(name);
        return;
    }
    entry(std::forward<Args>(args)...);
}

WindowServices& S() {
    return WindowServices::Get();
}

}  // namespace

namespace Services {

bool NeedLog() {
    return CallOr(S().needLog, "NeedLog", false);
}
bool IsLoadingReady() {
    return CallOr(S().isLoadingReady, "IsLoadingReady", true);
}
bool IsIos() {
    return CallOr(S().isIos, "IsIos", false);
}
void Load2ShowBanner(std::string_view record) {
    // The text is passed as a view and not copied, so an entry that needs it after the call has to
    // make its own copy.
    Call(S().load2ShowBanner, "Load2ShowBanner", record);
}
void LoadRewardAd(AdPos position) {
    Call(S().loadRewardAd, "LoadRewardAd", position);
}
void LoadAd(AdPos position) {
    Call(S().loadAd, "LoadAd", position);
}
void AdPageShow(AdPos position, std::string_view record) {
    Call(S().adPageShow, "AdPageShow", position, record);
}
void AdPageClick(AdPos position, std::string_view record) {
    Call(S().adPageClick, "AdPageClick", position, record);
}
void Load2ShowRewardAd(AdPos position, std::string_view record, WindowServices::Action reward) {
    // With no entry wired, the reward is dropped without being run: the caller gets the log line
    // and no callback.
    Call(S().load2ShowRewardAd, "Load2ShowRewardAd", position, record, std::move(reward));
}
void ShowAd(AdPos position, std::string_view record) {
    Call(S().showAd, "ShowAd", position, record);
}
void Statics(std::string_view eventName) {
    Call(S().statics, "Statics", eventName);
}
void Statics512(std::string_view eventName, int ebk1) {
    Call(S().statics512, "Statics512", eventName, ebk1);
}
void Statics512(std::string_view eventName, int ebk1, int ebk2) {
    // A std::function member cannot be overloaded, so the two-value form has a field of its own.
    // Both forms log under the same name when unset.
    Call(S().statics512Two, "Statics512", eventName, ebk1, ebk2);
}
void Jump2GpMark() {
    Call(S().jump2GpMark, "Jump2GpMark");
}
void Jump2Email() {
    Call(S().jump2Email, "Jump2Email");
}
void Jump2PrivacyCenter() {
    Call(S().jump2PrivacyCenter, "Jump2PrivacyCenter");
}
void Jump2TermsUseCenter() {
    Call(S().jump2TermsUseCenter, "Jump2TermsUseCenter");
}
void LoadOpenAd() {
    Call(S().loadOpenAd, "LoadOpenAd");
}
void ShowOpenAd() {
    Call(S().showOpenAd, "ShowOpenAd");
}
void SetBannerVisible(bool visible) {
    Call(S().setBannerVisible, "SetBannerVisible", visible);
}
void QuitApp() {
    Call(S().quitApp, "QuitApp");
}
bool EvaluateSwitch() {
    return CallOr(S().evaluateSwitch, "EvaluateSwitch", false);
}
bool CanPlayBackgroundSound() {
    // Both sound switches answer true when unwired, in contrast to the other switches such as
    // NeedLog, which answer false.
    return CallOr(S().canPlayBackgroundSound, "CanPlayBackgroundSound", true);
}
void SetCanPlayBackgroundSound(bool on, bool store) {
    Call(S().setCanPlayBackgroundSound, "SetCanPlayBackgroundSound", on, store);
}
bool CanPlayEffectSound() {
    return CallOr(S().canPlayEffectSound, "CanPlayEffectSound", true);
}
void SetCanPlayEffectSound(bool on, bool store) {
    Call(S().setCanPlayEffectSound, "SetCanPlayEffectSound", on, store);
}

}  // namespace Services

}  // namespace Vyx
