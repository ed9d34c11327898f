#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/CallBackFunc.h"
#include "framework/EventKey.h"
#include "framework/EventManager.h"
#include "game/boot/BootPrefabs.h"
#include "gui/GRoot.h"
#include "gui/UIPackage.h"
#include "play/PlayFixture.h"
#include "tables/LocalizationSettings.h"
#include "ui/FGUIExt.h"
#include "ui/FUIMgr.h"
#include "ui/FUIPackage.h"
#include "ui/WinFty.h"
#include "ui/windows/RegisterWindows.h"
#include "ui/windows/WindowSdk.h"

namespace windowstest {

/// The play field of the play tests, plus the UI root driven by the engine's frames, the real
/// UI packages, the window manager with our windows registered, and every SDK call of the
/// windows written into `journal` (along with "OpenWindow"/"CloseWindow" and the openings of
/// windows that are not ours).
class WindowsFixture : public playtest::PlayFixture {
protected:
    void SetUp() override {
        ResetUi();
        PlayFixture::SetUp();
        Vyx::BootPrefabs::Register();
        gui::GRoot::AttachToEngine();
        Vyx::RegisterWindows();
        RecordSdk();
        for (const char* other :
             {"SettingWindow", "SkinUnlockWindow", "TestWindow", "StartGameWindow"}) {
            Vyx::WinFty::Register(
                other,
                [this, other](std::string_view, std::string_view, std::any) -> Vyx::FWindow* {
                    journal.push_back(std::string("open ") + other);
                    return nullptr;
                });
        }
        Vyx::PlayHooks::Get().showRestartAd = [this] { journal.push_back("restart ad"); };
        const auto note = [this](const char* what) {
            return Vyx::CallBackFunc(this, what, [this, what](const Vyx::EventData& d) {
                journal.push_back(std::string(what) + " " + d.AsText());
            });
        };
        Vyx::EventManager::AddListener(Vyx::EventKey::OpenWindow, note("OpenWindow"));
        Vyx::EventManager::AddListener(Vyx::EventKey::CloseWindow, note("CloseWindow"));
    }

    void TearDown() override {
        ResetUi();
        PlayFixture::TearDown();
    }

    static void ResetUi() {
        Vyx::FUIMgr::ResetInstance();
        Vyx::FUIPackage::RemoveAllPackage();
        Vyx::WinFty::UnregisterAll();
        Vyx::WindowSdk::Reset();
        gui::GRoot::ResetForTests();
        gui::UIPackage::RemoveAllPackages();
        AppSettings::LocalizationSettings::ResetInstance();
    }

    void RecordSdk() {
        Vyx::WindowSdk& sdk = Vyx::WindowSdk::Get();
        sdk.needLog = [this] { return needLog; };
        sdk.isLoadingReady = [this] { return loadingReady; };
        sdk.isIos = [this] { return ios; };
        sdk.statics512 = [this](const std::string& name, int value) {
            journal.push_back("statics " + name + " " + std::to_string(value));
        };
        sdk.statics = [this](const std::string& name) { journal.push_back("statics " + name); };
        sdk.load2ShowBanner = [this](const std::string& r) { journal.push_back("banner " + r); };
        sdk.adPageShow = [this](int p, const std::string& r) {
            journal.push_back("page show " + std::to_string(p) + " " + r);
        };
        sdk.adPageClick = [this](int p, const std::string& r) {
            journal.push_back("page click " + std::to_string(p) + " " + r);
        };
        sdk.loadAd = [this](int p) { journal.push_back("load ad " + std::to_string(p)); };
        sdk.loadRewardAd = [this](int p) {
            journal.push_back("load reward ad " + std::to_string(p));
        };
        sdk.load2ShowRewardAd = [this](int p, const std::string& r,
                                       Vyx::WindowSdk::RewardCallback onReward) {
            journal.push_back("show reward ad " + std::to_string(p) + " " + r);
            rewards.push_back(std::move(onReward));
        };
        sdk.jump2PrivacyCenter = [this] { journal.push_back("privacy"); };
        sdk.jump2TermsUseCenter = [this] { journal.push_back("terms"); };
        sdk.quitApp = [this] { journal.push_back("quit"); };
    }

    /// A tap on the middle of the element at a path of the window, through the UI root.
    void Tap(gui::GComponent* window, const std::string& path) {
        gui::GObject* target = Vyx::FGUIExt::GetComponet(window, path);
        ASSERT_NE(target, nullptr) << path;
        const gui::Vec2 p = target->LocalToGlobal({target->width() / 2, target->height() / 2});
        gui::GRoot::inst().PointerDown(p);
        gui::GRoot::inst().PointerUp(p);
    }

    bool Logged(const std::string& line) const {
        return std::find(journal.begin(), journal.end(), line) != journal.end();
    }
    size_t Count(const std::string& line) const {
        return static_cast<size_t>(std::count(journal.begin(), journal.end(), line));
    }

    bool needLog = false;
    bool loadingReady = false;
    bool ios = false;
    std::vector<std::string> journal;
    std::vector<Vyx::WindowSdk::RewardCallback> rewards;
};

}  // namespace windowstest
