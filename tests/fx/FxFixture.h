/*
 * Gives effect tests a known starting state and a way to step the engine at 1/60 s a frame.
 * Clean() runs both before and after each test, so state left by tests outside this fixture cannot
 * leak in either. Models are registered after it because it empties the prefab registry.
 */
#pragma once

#include <gtest/gtest.h>

#include "data/GameData.h"
#include "data/SaveGameManager.h"
#include "engine/Engine.h"
#include "engine/Prefabs.h"
#include "engine/PreferenceStore.h"
#include "framework/EventManager.h"
#include "framework/GameObjectPool.h"
#include "game/fx/FxPrefabs.h"
#include "game/fx/VibrateUtil.h"

namespace fxtest {

/// A fresh headless engine, an empty in-memory player record and the effect models.
class FxFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        Clean();
        Vyx::FxPrefabs::Register();
    }
    void TearDown() override { Clean(); }

    static void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine::Engine::Instance().Frame(kFrame);
        }
    }
    /// Frames covering at least `seconds`.
    static void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

private:
    static void Clean() {
        engine::Engine::Instance().Reset();
        engine::Prefabs::Clear();
        Vyx::GameObjectPool::ResetInstance();
        Vyx::GameData::ResetInstance();
        Vyx::SaveGameManager::ResetInstance();
        Vyx::EventManager::ResetInstance();
        Vyx::VibrateUtil::ResetForTests();
        // An empty output detaches whatever a test had installed, which could refer to that test's
        // locals.
        Vyx::VibrateUtil::SetOutput({});
        engine::PlayerPrefs::Use(engine::PreferenceStore());
    }
};

}  // namespace fxtest
