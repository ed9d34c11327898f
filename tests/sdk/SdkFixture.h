#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "data/GameData.h"
#include "data/SaveGameManager.h"
#include "engine/Engine.h"
#include "engine/PreferenceStore.h"
#include "engine/Time.h"
#include "engine/android/JavaProxy.h"
#include "engine/android/SimulatedRuntime.h"
#include "framework/EventManager.h"
#include "framework/Loom.h"
#include "sdk/GameTagHelper.h"
#include "sdk/QuickUtils.h"
#include "sdk/SdkMgr.h"
#include "sdk/sim/SimSdkCenter.h"
#include "StandIn.h"

namespace sdktest {

/// A fresh engine, Loom, player record and SDK facade per test; frames are run by hand.
class SdkFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        engine::Engine::Instance().Reset();
        engine::PlayerPrefs::Use(engine::PreferenceStore());
        Vyx::Loom::Initialize();
    }

    void TearDown() override {
        if (simulator_) {
            simulator_->Stop();
        }
        if (standIn_) {
            standIn_->Stop();
        }
        Sdk::SdkMgr::ResetForTests();
        Vyx::Loom::ResetForTests();
        engine::Engine::Instance().Reset();
        Vyx::GameData::SetNetworkClock(nullptr);
        Vyx::GameData::ResetInstance();
        Vyx::SaveGameManager::ResetInstance();
        Vyx::EventManager::ResetInstance();
        Vyx::GameTagHelper::ResetForTests();
        Sdk::QuickUtils::ResetForTests();
    }

    /// Starts the facade with the offline proxy.
    void StartDefault(Sdk::SdkOptions options = {}) {
        Sdk::SdkMgr::Configure(std::move(options));
        Vyx::GameTagHelper::OnGameInit();
    }

    /// Starts the facade with the Android proxy over a simulated native layer that answers
    /// within a few milliseconds.
    Sdk::sim::SimSdkCenter& StartAndroid(Sdk::sim::SimSdkCenterOptions options = {}) {
        options.delay = std::chrono::milliseconds(2);
        auto runtime = std::make_shared<engine::android::SimulatedRuntime>();
        simulator_ = std::make_shared<Sdk::sim::SimSdkCenter>(std::move(options));
        simulator_->RegisterInto(*runtime, simulator_);
        Sdk::SdkMgr::Configure({}, runtime);
        Vyx::GameTagHelper::OnGameInit();
        return *simulator_;
    }

    /// Starts the facade with the Android proxy over the stand-in of `runtime` ("sim", "jvm"),
    /// answering within a few milliseconds of real time, or of game time when it follows it.
    StandIn& StartOver(const std::string& runtime, Sdk::sim::SimSdkCenterOptions options = {},
                       bool followGameTime = false) {
        options.delay = std::chrono::milliseconds(followGameTime ? 1 : 2);
        options.timing = followGameTime ? Sdk::sim::SimTiming::Driven : Sdk::sim::SimTiming::WallClock;
        standIn_ = MakeStandIn(runtime);
        standIn_->Start(std::move(options), followGameTime);
        return *standIn_;
    }

    static void Frame() { engine::Engine::Instance().Frame(kFrame); }

    /// Runs frames until `done` holds or thirty seconds of real time have passed: a sanitizer
    /// build on two cores, with a Java VM starting beside it, once took over five for an answer
    /// the stand-in sends after a few milliseconds. A lost answer still fails, only later.
    static bool PumpUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    /// Runs frames until the simulated layer has nothing on its way and Loom is drained.
    bool Settle() {
        const bool quiet = PumpUntil([this] {
            return (!simulator_ || !simulator_->Busy()) && (!standIn_ || !standIn_->Busy());
        });
        Frame();
        return quiet;
    }

    /// The callback object handed with the latest native call of that name.
    engine::android::JavaProxyRef AdapterOf(std::string_view method, std::size_t argIndex) {
        const auto calls = simulator_->CallsNamed(method);
        if (calls.empty()) {
            return nullptr;
        }
        return engine::android::ArgAs<engine::android::JavaProxyRef>(calls.back().args, argIndex)
            .value_or(nullptr);
    }

    /// Calls the adapter the way the native layer does: by name, from a thread of its own.
    static void InvokeFromNativeThread(const engine::android::JavaProxyRef& adapter,
                                       std::string method, int position) {
        std::thread([adapter, method, position] {
            const engine::android::JavaValue args[] = {engine::android::JavaValue(position)};
            adapter->Invoke(method, args);
        }).join();
    }

    std::shared_ptr<Sdk::sim::SimSdkCenter> simulator_;
    std::unique_ptr<StandIn> standIn_;
};

/// Counts calls of a standing listener; a member handler so the registry can compare it.
class Counter {
public:
    void Hit() { ++hits; }
    Sdk::SdkMgr::Action Action() { return Sdk::SdkMgr::Action(this, &Counter::Hit); }
    int hits = 0;
};

}  // namespace sdktest
