#include "ui/windows/WindowSdk.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace Vyx {

namespace {

void NotWired(const char* call) {
    engine::Log::Info(std::string("WindowSdk.") + call + " (not wired)");
}

template <class Fn, class... Args>
void Call(const Fn& fn, const char* name, Args&&... args) {
    if (fn) {
        fn(std::forward<Args>(args)...);
    } else {
        NotWired(name);
    }
}

template <class Fn>
bool Ask(const Fn& fn, const char* name) {
    if (fn) {
        return fn();
    }
    NotWired(name);
    return false;
}

}  // namespace

WindowSdk& WindowSdk::Get() {
    static WindowSdk sdk;
    return sdk;
}

void WindowSdk::Reset() {
    Get() = WindowSdk{};
}

bool WindowSdk::NeedLog() {
    return Ask(Get().needLog, "NeedLog");
}
bool WindowSdk::IsLoadingReady() {
    return Ask(Get().isLoadingReady, "IsLoadingReady");
}
bool WindowSdk::IsIos() {
    return Get().isIos ? Get().isIos() : false;
}

void WindowSdk::Statics512(const std::string& name, int value) {
    Call(Get().statics512, "Statics512", name, value);
}
void WindowSdk::Statics(const std::string& name) {
    Call(Get().statics, "Statics", name);
}
void WindowSdk::Load2ShowBanner(const std::string& record) {
    Call(Get().load2ShowBanner, "Load2ShowBanner", record);
}
void WindowSdk::AdPageShow(int position, const std::string& record) {
    Call(Get().adPageShow, "AdPageShow", position, record);
}
void WindowSdk::AdPageClick(int position, const std::string& record) {
    Call(Get().adPageClick, "AdPageClick", position, record);
}
void WindowSdk::LoadAd(int position) {
    Call(Get().loadAd, "LoadAd", position);
}
void WindowSdk::LoadRewardAd(int position) {
    Call(Get().loadRewardAd, "LoadRewardAd", position);
}
void WindowSdk::Load2ShowRewardAd(int position, const std::string& record,
                                  RewardCallback onReward) {
    Call(Get().load2ShowRewardAd, "Load2ShowRewardAd", position, record, std::move(onReward));
}
void WindowSdk::Jump2PrivacyCenter() {
    Call(Get().jump2PrivacyCenter, "Jump2PrivacyCenter");
}
void WindowSdk::Jump2TermsUseCenter() {
    Call(Get().jump2TermsUseCenter, "Jump2TermsUseCenter");
}

void WindowSdk::QuitApp() {
    if (Get().quitApp) {
        Get().quitApp();
    } else {
        engine::Engine::Instance().RequestQuit();
    }
}

}  // namespace Vyx
