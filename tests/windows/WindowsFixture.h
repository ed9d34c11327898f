/*
 * Scaffolding that turns what windows do into lines of text. SetUp builds the UI on top of the
 * play field and fills the service callbacks with lambdas that append to one journal; a test then
 * taps elements and asks whether a line was logged and how often. Rewarded ads do not finish by
 * themselves: their callbacks wait in `rewards` until a test runs them. The window services,
 * managers and packages are shared by the whole process, so they are reset both before and after a
 * test.
 */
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
#include "ui/windows/WindowServices.h"

namespace windowstest {

/// The play field of the play tests, plus the UI root driven by the engine's frames, the real
/// UI packages, the window manager with our windows registered, and every SDK call of the
/// windows written into `journal` (along with "OpenWindow"/"CloseWindow" and the openings of
/// windows that are not ours).
class WindowsFixture : public playtest::PlayFixture {
protected:
    void SetUp() override {
        // Runs first so that nothing an earlier test left in the shared managers is picked up
        // while the new scene is built.
        ResetUi();
        PlayFixture::SetUp();
        Vyx::BootPrefabs::Register();
        gui::GRoot::AttachToEngine();
        Vyx::RegisterWindows();
        // Has to follow ResetUi, which resets the same WindowServices instance that is filled
        // here.
        RecordSdk();
        for (const char* other :
             {"SettingWindow", "SkinUnlockWindow", "TestWindow", "StartGameWindow"}) {
            // These windows are replaced by a factory that makes nothing: it logs, for example,
            // "open SettingWindow" and returns null.
            Vyx::WinFty::Register(
                other,
                [this, other](std::string_view, std::string_view, std::any) -> Vyx::FWindow* {
                    journal.push_back(std::string("open ") + other);
                    return nullptr;
                });
        }
        Vyx::PlayHooks::Get().showRestartAd = [this] { journal.push_back("restart ad"); };
        // Builds a listener that logs the event name and its data as text. `what` is captured as a
        // bare pointer, so pass string literals, which outlive the listener.
        const auto note = [this](const char* what) {
            return Vyx::CallBackFunc(this, what, [this, what](const Vyx::EventData& d) {
                journal.push_back(std::string(what) + " " + d.AsText());
            });
        };
        Vyx::EventManager::AddListener(Vyx::EventKey::OpenWindow, note("OpenWindow"));
        Vyx::EventManager::AddListener(Vyx::EventKey::CloseWindow, note("CloseWindow"));
    }

    void TearDown() override {
        // The UI goes before the play field it was built on, the reverse of SetUp.
        ResetUi();
        PlayFixture::TearDown();
    }

    static void ResetUi() {
        Vyx::FUIMgr::ResetInstance();
        Vyx::FUIPackage::RemoveAllPackage();
        Vyx::WinFty::UnregisterAll();
        Vyx::WindowServices::Reset();
        gui::GRoot::ResetForTests();
        gui::UIPackage::RemoveAllPackages();
        AppSettings::LocalizationSettings::ResetInstance();
    }

    void RecordSdk() {
        Vyx::WindowServices& sdk = Vyx::WindowServices::Get();
        // Ad positions are logged as the number of the enum value, so renumbering AdPos changes
        // the expected journal lines.
        const auto id = [](Vyx::AdPos p) { return std::to_string(static_cast<int>(p)); };
        // The three flags are read through `this` at the moment of the call, so a test may flip
        // them after SetUp and the next query sees the new value.
        sdk.needLog = [this] { return needLog; };
        sdk.isLoadingReady = [this] { return loadingReady; };
        sdk.isIos = [this] { return ios; };
        sdk.statics512 = [this](std::string_view name, int value) {
            journal.push_back("statics " + std::string(name) + " " + std::to_string(value));
        };
        sdk.statics = [this](std::string_view name) {
            journal.push_back("statics " + std::string(name));
        };
        sdk.load2ShowBanner = [this](std::string_view r) {
            journal.push_back("banner " + std::string(r));
        };
        sdk.adPageShow = [this, id](Vyx::AdPos p, std::string_view r) {
            journal.push_back("page show " + id(p) + " " + std::string(r));
        };
        sdk.adPageClick = [this, id](Vyx::AdPos p, std::string_view r) {
            journal.push_back("page click " + id(p) + " " + std::string(r));
        };
        sdk.loadAd = [this, id](Vyx::AdPos p) { journal.push_back("load ad " + id(p)); };
        sdk.loadRewardAd = [this, id](Vyx::AdPos p) {
            journal.push_back("load reward ad " + id(p));
        };
        sdk.load2ShowRewardAd = [this, id](Vyx::AdPos p, std::string_view r,
                                           Vyx::WindowServices::Action onReward) {
            journal.push_back("show reward ad " + id(p) + " " + std::string(r));
            // Logging the request does not grant the reward. A test plays the finished ad by
            // calling the stored action, or the aborted one by leaving it alone.
            rewards.push_back(std::move(onReward));
        };
        sdk.jump2PrivacyCenter = [this] { journal.push_back("privacy"); };
        sdk.jump2TermsUseCenter = [this] { journal.push_back("terms"); };
        sdk.quitApp = [this] { journal.push_back("quit"); };
    }

    /// A tap on the middle of the element at a path of the window, through the UI root.
    void Tap(gui::GComponent* window, const std::string& path) {
        gui::GObject* target = Vyx::FGUIExt::GetComponet(window, path);
        // A failed ASSERT leaves only Tap, not the calling test, which carries on with its next
        // statement.
        ASSERT_NE(target, nullptr) << path;
        // The middle is taken in the element's own coordinates and then converted: a 200 by 100
        // element is pressed at local (100, 50), wherever it lies on the screen.
        const gui::Vec2 p = target->LocalToGlobal({target->width() / 2, target->height() / 2});
        gui::GRoot::inst().PointerDown(p);
        gui::GRoot::inst().PointerUp(p);
    }

    // Compares whole lines, so "statics x" does not match a logged "statics x 1".
    bool Logged(const std::string& line) const {
        return std::find(journal.begin(), journal.end(), line) != journal.end();
    }
    size_t Count(const std::string& line) const {
        return static_cast<size_t>(std::count(journal.begin(), journal.end(), line));
    }

    bool needLog = false;
    bool loadingReady = false;
    bool ios = false;
    // Lines stand in the order of the calls, so a test can check sequence as well as presence.
    std::vector<std::string> journal;
    std::vector<Vyx::WindowServices::Action> rewards;
};

}  // namespace windowstest
