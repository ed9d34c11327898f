/*
 * Builds a complete headless game for each window test and replaces the outside services with a
 * recorder. SetUp clears global state, attaches the UI root, registers prefabs and windows and
 * then installs the hooks; TearDown clears it all again. Windows call the hooks, which append text
 * to calls or read and write the fixture's switches, while a rewarded ad only leaves its callback
 * in reward. Tests move time with Frames or Seconds, press things with Tap, and check the outcome
 * with Count, Open and IsOpen.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "data/SaveGameManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/Prefabs.h"
#include "engine/PreferenceStore.h"
#include "framework/EventManager.h"
#include "framework/GameObjectPool.h"
#include "game/boot/BootPrefabs.h"
#include "game/fx/FxPrefabs.h"
#include "game/fx/SoundMgr.h"
#include "game/fx/VibrateUtil.h"
#include "game/play/CubeMgr.h"
#include "game/play/GameCfg.h"
#include "game/play/LaneBuilder.h"
#include "game/play/PhysicsMgr.h"
#include "game/play/PlayHooks.h"
#include "game/play/PlayPrefabs.h"
#include "gui/GRoot.h"
#include "gui/UIConfig.h"
#include "gui/UIPackage.h"
#include "play/PlayFixture.h"
#include "tables/CubeMatrixSettings.h"
#include "ui/CmmTips.h"
#include "ui/FUIMgr.h"
#include "ui/FUIPackage.h"
#include "ui/WinFty.h"
#include "ui/windows/CubeCreateWindowMgr.h"
#include "ui/windows/GuideWindow.h"
#include "ui/windows/RegisterWindows.h"
#include "ui/windows/WindowServices.h"

namespace rewardstest {

/// Headless engine and UI root with the shipped packages, the window manager and every window
/// registered. SDK and sound calls are recorded; rewarded ads wait until the test pays out.
class RewardsFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    // Starts with the same reset as TearDown, so state left by code that ran before this fixture
    // cannot leak in. Hooks are installed after the reset, which would otherwise wipe them.
    void SetUp() override {
        ResetAll();
        // A fresh preference store keeps settings saved by one test from reaching the next.
        engine::PlayerPrefs::Use(engine::PreferenceStore());
        gui::GRoot::AttachToEngine();
        Vyx::PhysicsMgr::InstallWorld();
        Vyx::PlayPrefabs::Register();
        Vyx::FxPrefabs::Register();
        Vyx::BootPrefabs::Register();
        Vyx::SoundMgr::SetOutput([](const std::string&, float, bool) {});
        Vyx::VibrateUtil::SetOutput({[](Vyx::HapticTypes) {}, [](int, int) {}});
        Vyx::RegisterWindows();
        Vyx::PlayHooks::Get().propsGuide = [this] { return guideWay; };
        InstallRecorder();
        // A cached pointer to the singleton: a test that calls GameData::ResetInstance must fetch
        // the instance again instead of using data.
        data = &Vyx::GameData::Instance();
    }

    void TearDown() override { ResetAll(); }

    static void ResetAll() {
        // Nothing may open while the windows are torn down.
        Vyx::WinFty::UnregisterAll();
        // The recorder's hooks capture this, so they have to be gone before the fixture object is
        // destroyed.
        Vyx::WindowServices::Reset();
        Vyx::FUIMgr::ResetInstance();
        Vyx::FUIPackage::RemoveAllPackage();
        Vyx::CmmTips::Reset();
        gui::GRoot::ResetForTests();
        gui::UIPackage::RemoveAllPackages();
        gui::UIConfig::Reset();
        playtest::ResetPlayState();
        Vyx::CubeCreate::CubeCreateWindowMgr::ResetInstance();
        Vyx::GuideWindow::IsGuiding = false;
        Vyx::SaveGameManager::ResetInstance();
    }

    // Each hook writes one string, the call name followed by its arguments with single spaces, and
    // an AdPos as its integer, as in "AdPageShow 3 ji_3". Tests compare these strings exactly, so
    // a change of format here breaks them.
    void InstallRecorder() {
        using Vyx::AdPos;
        Vyx::WindowServices& s = Vyx::WindowServices::Get();
        // The hooks outlive this function, so they capture this helper by value.
        auto pos = [](AdPos p) { return std::to_string(static_cast<int>(p)); };
        s.loadRewardAd = [=, this](AdPos p) { calls.push_back("LoadRewardAd " + pos(p)); };
        s.loadAd = [=, this](AdPos p) { calls.push_back("LoadAd " + pos(p)); };
        s.adPageShow = [=, this](AdPos p, std::string_view r) {
            calls.push_back("AdPageShow " + pos(p) + " " + std::string(r));
        };
        s.adPageClick = [=, this](AdPos p, std::string_view r) {
            calls.push_back("AdPageClick " + pos(p) + " " + std::string(r));
        };
        // Keeps the callback instead of running it, which stands for an ad still playing. A later
        // request replaces the earlier callback.
        s.load2ShowRewardAd = [=, this](AdPos p, std::string_view r, std::function<void()> cb) {
            calls.push_back("Load2ShowRewardAd " + pos(p) + " " + std::string(r));
            reward = std::move(cb);
        };
        s.showAd = [=, this](AdPos p, std::string_view r) {
            calls.push_back("ShowAd " + pos(p) + " " + std::string(r));
        };
        s.statics512 = [this](std::string_view name, int a) {
            calls.push_back(std::string(name) + " " + std::to_string(a));
        };
        s.statics512Two = [this](std::string_view name, int a, int b) {
            calls.push_back(std::string(name) + " " + std::to_string(a) + " " + std::to_string(b));
        };
        s.jump2GpMark = [this] { calls.push_back("Jump2GpMark"); };
        s.jump2Email = [this] { calls.push_back("Jump2Email"); };
        s.jump2PrivacyCenter = [this] { calls.push_back("Jump2PrivacyCenter"); };
        s.jump2TermsUseCenter = [this] { calls.push_back("Jump2TermsUseCenter"); };
        s.loadOpenAd = [this] { calls.push_back("LoadOpenAd"); };
        s.showOpenAd = [this] { calls.push_back("ShowOpenAd"); };
        s.setBannerVisible = [this](bool v) {
            calls.push_back(std::string("SetBannerVisible ") + (v ? "true" : "false"));
        };
        // The switches are read at the time of the call, so a test can change them after SetUp.
        s.evaluateSwitch = [this] { return ratingSwitch; };
        s.canPlayBackgroundSound = [this] { return music; };
        s.setCanPlayBackgroundSound = [this](bool on, bool store) {
            music = on;
            // Counts only the changes that ask to be stored, so a test can tell a saved setting
            // from a temporary one.
            storedMusic += store ? 1 : 0;
        };
        s.canPlayEffectSound = [this] { return effects; };
        s.setCanPlayEffectSound = [this](bool on, bool) { effects = on; };
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine::Engine::Instance().Frame(kFrame);
        }
    }
    // Adding 0.5 rounds to the nearest frame, so a product a hair below a whole number does not
    // lose one: 4.9 seconds give 294 frames.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // Matches the whole string, arguments included: "rate_close 1 2" and "rate_close 2 1" are
    // counted apart.
    int Count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls) {
            n += c == call ? 1 : 0;
        }
        return n;
    }
    /// Pays out the last rewarded ad that was asked for.
    void PayOut() {
        ASSERT_TRUE(reward) << "no rewarded ad was asked for";
        // The callback stays stored, so a second PayOut runs it again; tests use this to check
        // that a reward is granted once.
        reward();
    }

    // Gives the open window of type T, or null when there is none.
    template <class T>
    T* Open() const {
        return Vyx::FUIMgr::Instance().Get<T>();
    }
    static bool IsOpen(const char* name) { return Vyx::FUIMgr::Instance().Get(name) != nullptr; }

    /// Taps the middle of an object through the UI root's pointer and hit test.
    static void Tap(gui::GObject* target) {
        ASSERT_NE(target, nullptr);
        // The middle is converted to root coordinates, so the target must be on screen and
        // uncovered there; otherwise the hit test finds something else.
        TapAt(target->LocalToGlobal({target->width() / 2, target->height() / 2}));
    }
    static void TapAt(gui::Vec2 point) {
        gui::GRoot::inst().PointerDown(point);
        gui::GRoot::inst().PointerUp(point);
    }

    Vyx::GameData* data = nullptr;
    std::vector<std::string> calls;
    std::function<void()> reward;
    bool ratingSwitch = false;
    bool music = true;
    bool effects = true;
    int storedMusic = 0;
    // Answer of the propsGuide hook; the guide tests set 1 or 2 before they open the window.
    int guideWay = 3;
};

}  // namespace rewardstest
