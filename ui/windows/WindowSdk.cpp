/*
 * Gives the windows one static method per SDK call, each of which goes through Call. That helper
 * runs the function installed in the shared instance or, if there is none, the built-in fallback.
 * Integer ids and record names become SDK types only inside the fallbacks, so an installed entry
 * receives the plain values.
 */
#include "ui/windows/WindowSdk.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "sdk/AdPosition.h"
#include "sdk/GameTagHelper.h"

namespace Vyx {

namespace {

/// The record of a placement by its analytics name; null (no record) for an unknown one.
const Sdk::SdkStaticsBean* Bean(const std::string& record) {
    // The left side is a std::string, so this compares the text and not the pointers.
    if (record == WindowSdk::AD_BANNER) {
        return &AdPosition::AD_BANNER;
    }
    if (record == WindowSdk::AD_GAME_OVER) {
        return &AdPosition::AD_GAME_OVER;
    }
    engine::Log::Error("WindowSdk: unknown ad record " + record);
    return nullptr;
}

AdPosition Position(int id) {
    return AdPosition(id);
}

/// The entry a test installed, else the fallback (GameTagHelper).
template <class Fn, class Fallback, class... Args>
auto Call(const Fn& fn, Fallback&& fallback, Args&&... args) {
    // Tested at every call, so an entry can be installed or cleared at any time. Both returns must
    // have the same type because the return type is deduced, so each fallback lambda has to match
    // its entry's result. Only one branch runs, so forwarding the arguments in both never moves
    // them twice.
    if (fn) {
        return fn(std::forward<Args>(args)...);
    }
    return fallback(std::forward<Args>(args)...);
}

}  // namespace

WindowSdk& WindowSdk::Get() {
    // Built on the first call, so it does not depend on the order in which other statics are
    // initialised.
    static WindowSdk sdk;
    return sdk;
}

void WindowSdk::Reset() {
    // Assigns over the one instance, so references obtained from Get stay valid while the
    // functions in it are dropped.
    Get() = WindowSdk{};
}

bool WindowSdk::NeedLog() {
    return Call(Get().needLog, [] { return GameTagHelper::NeedLog(); });
}
bool WindowSdk::IsLoadingReady() {
    return Call(Get().isLoadingReady, [] { return GameTagHelper::IsLoadingReady(); });
}
bool WindowSdk::IsIos() {
    // The game ships for Android only.
    return Call(Get().isIos, [] { return false; });
}

void WindowSdk::Statics512(const std::string& name, int value) {
    Call(
        Get().statics512, [](const std::string& n, int v) { GameTagHelper::Statics512(n, v); },
        name, value);
}
void WindowSdk::Statics(const std::string& name) {
    Call(
        Get().statics, [](const std::string& n) { GameTagHelper::Statics512(n, "", "", {}); },
        name);
}
void WindowSdk::Load2ShowBanner(const std::string& record) {
    Call(
        Get().load2ShowBanner,
        [](const std::string& r) { GameTagHelper::Load2ShowBanner(Bean(r)); }, record);
}
void WindowSdk::AdPageShow(int position, const std::string& record) {
    Call(
        Get().adPageShow,
        [](int p, const std::string& r) { GameTagHelper::AdPageShow(Position(p), Bean(r)); },
        position, record);
}
void WindowSdk::AdPageClick(int position, const std::string& record) {
    Call(
        Get().adPageClick,
        [](int p, const std::string& r) { GameTagHelper::AdPageClick(Position(p), Bean(r)); },
        position, record);
}
void WindowSdk::LoadAd(int position) {
    Call(
        Get().loadAd, [](int p) { GameTagHelper::LoadAd(Position(p)); }, position);
}
void WindowSdk::LoadRewardAd(int position) {
    Call(
        Get().loadRewardAd, [](int p) { GameTagHelper::LoadRewardAd(Position(p)); }, position);
}
void WindowSdk::Load2ShowRewardAd(int position, const std::string& record,
                                  RewardCallback onReward) {
    Call(
        Get().load2ShowRewardAd,
        [](int p, const std::string& r, RewardCallback cb) {
            // The callback is moved at each hand-over from the caller's argument to here, so
            // whatever it captured is not copied on the way.
            GameTagHelper::Load2ShowRewardAd(Position(p), Bean(r), std::move(cb));
        },
        position, record, std::move(onReward));
}
void WindowSdk::Jump2PrivacyCenter() {
    Call(Get().jump2PrivacyCenter, [] { GameTagHelper::Jump2PrivacyCenter(); });
}
void WindowSdk::Jump2TermsUseCenter() {
    Call(Get().jump2TermsUseCenter, [] { GameTagHelper::Jump2TermsUseCenter(); });
}
void WindowSdk::QuitApp() {
    Call(Get().quitApp, [] { engine::Engine::Instance().RequestQuit(); });
}

}  // namespace Vyx
