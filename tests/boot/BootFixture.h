/*
 * Lets boot tests read a start-up as a plain list of strings. Some of the installed services only
 * answer from the fixture's fields, so a test steers the game by changing a field. The loading
 * window does not finish by itself: its callback is kept until the test calls it. Derived fixtures
 * that want the default services put them back after SetUp. The same reset runs before and after a
 * test, so the recorders that point into the fixture do not stay installed once it is gone.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "data/SaveGameManager.h"
#include "data/SkinMgr.h"
#include "engine/Engine.h"
#include "engine/Prefabs.h"
#include "engine/PreferenceStore.h"
#include "framework/EventManager.h"
#include "framework/GameObjectPool.h"
#include "framework/Loom.h"
#include "game/boot/StartupServices.h"
#include "game/fx/SoundMgr.h"

namespace boottest {

/// A fresh engine, player record and data folder per test, with start-up services that
/// write every call into `calls`.
class BootFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        Clean();
        // The folder is named after the test, and whatever an aborted earlier run left there is
        // deleted first. Only the test's own name is used, not its suite, so equal names in two
        // suites share a path.
        dir_ = std::filesystem::temp_directory_path() /
               (std::string("cubelane-boot-") +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        Vyx::StartupServices::Use(Recording());
        // Sounds go into the same list as the services, so their place in the order can be checked
        // too.
        Vyx::SoundMgr::SetOutput(
            [this](const std::string& clip, float, bool) { calls.push_back("play " + clip); });
    }
    void TearDown() override {
        Clean();
        std::filesystem::remove_all(dir_);
    }

    Vyx::StartupServices Recording() {
        // Starting from the defaults means that a service not replaced below keeps its normal
        // behaviour.
        auto s = Vyx::StartupServices::Defaults();
        // Makes a callback that owns a copy of its text but only points at the fixture, so it must
        // not run after the fixture is destroyed.
        auto note = [this](std::string what) { return [this, what] { calls.push_back(what); }; };
        s.configureDevice = note("device");
        s.canPlayEffectSound = [this] { return effectSound; };
        s.setUiSoundVolume = [this](float v) {
            // The cast cuts off decimals: 1.0 becomes "volume 1", but 0.4 would become "volume 0".
            calls.push_back("volume " + std::to_string(int(v)));
        };
        s.onGameInit = note("OnGameInit");
        s.crashAppId = [] { return std::string("app-id"); };
        s.initCrashReporter = [this](const std::string& id) { calls.push_back("crash " + id); };
        s.debugLog = [this](const std::string& m) { calls.push_back("debug " + m); };
        s.registerFont = [this](const std::string& res, const std::string& name) {
            calls.push_back("font " + res + " " + name);
        };
        s.addPackage = [this](const std::string& name, bool) {
            calls.push_back("package " + name);
        };
        s.loadOpenAd = note("LoadOpenAd");
        s.enableTextOutline = note("outline");
        s.openLoadingWindow = [this](std::function<void()> done) {
            calls.push_back("loading window");
            // Empty until the loading window has been opened; calling it earlier throws
            // std::bad_function_call.
            loadingDone = std::move(done);
        };
        s.setBannerVisible = [this](bool v) { calls.push_back(v ? "banner on" : "banner off"); };
        s.loadBannerAd = note("LoadAd banner");
        s.openMainWindow = note("MainWindow");
        s.initCubeMgr = note("CubeMgr.Init");
        s.statics512 = [this](const std::string& e) { calls.push_back("statics " + e); };
        s.onGameEnter = note("OnGameEnter");
        s.showOpenAd = note("ShowOpenAd");
        // Copied before the member is replaced, so the wrapper can record the call and still run
        // the default scene set-up.
        auto sceneInit = s.initSceneMgr;
        s.initSceneMgr = [this, sceneInit] {
            calls.push_back("SceneMgr.Init");
            sceneInit();
        };
        s.initPhysicsMgr = note("PhysicsMgr.Init");
        s.loadRewardAd = note("LoadRewardAd");
        // MainWindow is the one name that does not count as a pop-up.
        s.isPopUpWindow = [](const std::string& name) { return name != "MainWindow"; };
        // Window events do not change this count; tests move openPopUps themselves.
        s.hasPopUpWindow = [this] { return openPopUps > 0; };
        s.propsGuide = [this] { return propsGuide; };
        s.setAutoSimulation = [this](bool on) { simulation = on; };
        return s;
    }

    static void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine::Engine::Instance().Frame(kFrame);
        }
    }

    std::vector<std::string> calls;
    std::function<void()> loadingDone;
    bool effectSound = true;
    int openPopUps = 0;
    int propsGuide = 1;
    bool simulation = true;
    std::filesystem::path dir_;

private:
    static void Clean() {
        engine::Engine::Instance().Reset();
        engine::Prefabs::Clear();
        Vyx::Loom::ResetForTests();
        Vyx::GameObjectPool::ResetInstance();
        Vyx::GameData::ResetInstance();
        Vyx::GameData::SetNetworkClock({});
        Vyx::SaveGameManager::ResetInstance();
        Vyx::EventManager::ResetInstance();
        // Together with the empty sound output this releases the callbacks that hold the fixture's
        // pointer.
        Vyx::StartupServices::Use(Vyx::StartupServices::Defaults());
        Vyx::SoundMgr::SetOutput({});
        UI::Skin::SkinMgr::SetDefaultSceneSource({});
        engine::PlayerPrefs::Use(engine::PreferenceStore());
    }
};

}  // namespace boottest
