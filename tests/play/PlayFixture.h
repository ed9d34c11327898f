/*
 * Builds a playable lane without a window for each test and wipes it afterwards, so that no test
 * sees another's leftovers. SetUp clears the process-wide state first, then registers models and
 * hooks, and builds the field last. The hooks write into this object's vectors and counters, so
 * they must not outlive it; the reset in TearDown drops them. The helpers move time only through
 * Frames, and tests reach the game through field and data.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/GameData.h"
#include "engine/Collision.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Prefabs.h"
#include "engine/PreferenceStore.h"
#include "engine/Transform.h"
#include "framework/EventManager.h"
#include "framework/GameObjectPool.h"
#include "game/fx/FxPrefabs.h"
#include "game/fx/SoundMgr.h"
#include "game/fx/VibrateUtil.h"
#include "game/play/Cube.h"
#include "game/play/CubeMgr.h"
#include "game/play/GameCfg.h"
#include "game/play/LaneBuilder.h"
#include "game/play/PhysicsMgr.h"
#include "game/play/PlayHooks.h"
#include "game/play/PlayPrefabs.h"
#include "tables/CubeMatrixSettings.h"
#include "tests/play/PlayState.h"

namespace playtest {

/// A headless scene with the lane, the field and its models, advanced at 1/60 s a frame.
/// Sounds, analytics and window requests are recorded instead of played.
class PlayFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        ResetAll();
        // ResetPlayState does not exchange the preference store, so SetUp and TearDown do it
        // themselves to keep saved values out of the next test.
        engine::PlayerPrefs::Use(engine::PreferenceStore());
        Vyx::PlayPrefabs::Register();
        Vyx::FxPrefabs::Register();
        Vyx::SoundMgr::SetOutput(
            [this](const std::string& clip, float, bool) { sounds.push_back(clip); });
        Vyx::VibrateUtil::SetOutput({[](Vyx::HapticTypes) {}, [](int, int) {}});
        Vyx::PlayHooks& hooks = Vyx::PlayHooks::Get();
        hooks.statics = [this](const Vyx::PlayStatics& event) { statics.push_back(event); };
        hooks.checkShowCubeWindow = [this](int number, bool first) {
            milestones.emplace_back(number, first);
        };
        hooks.openGameOverWindow = [this] { ++gameOverWindows; };
        hooks.openMaxCubeWindow = [this] { ++maxCubeWindows; };
        Vyx::PhysicsMgr::InstallWorld();
        field = &Vyx::LaneBuilder::Build();
        data = &Vyx::GameData::Instance();
    }

    void TearDown() override {
        ResetAll();
        engine::PlayerPrefs::Use(engine::PreferenceStore());
    }

    static void ResetAll() { ResetPlayState(); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine::Engine::Instance().Frame(kFrame);
        }
    }
    // The added half rounds to the nearest frame, so a product that lands just under 60 still
    // gives 60 frames. The factor must match kFrame.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    /// A lying cube of the field.
    Vyx::Cube& LyingCube(int number, engine::Vector3 position) {
        Vyx::Cube* cube = field->LoadCube();
        EXPECT_NE(cube, nullptr);
        cube->SetNumber(number);
        cube->transform().SetLocalPosition(position);
        // The cube joins the field with its number and place already set. No frame runs here, so
        // it has not begun to fall or settle.
        field->AddCube(*cube);
        return *cube;
    }

    /// A contact beginning between two objects, reported to `first` and then to `second`, as
    /// the physics step delivers it.
    static void Touch(engine::GameObject& first, engine::GameObject& second,
                      engine::CollisionPhase phase = engine::CollisionPhase::Enter) {
        engine::Collision toFirst;
        toFirst.gameObject = &second;
        // Both reports are sent in any case, even if the first handler has destroyed one of the
        // objects.
        engine::Engine::Instance().SendCollision(first, phase, toFirst);
        engine::Collision toSecond;
        toSecond.gameObject = &first;
        engine::Engine::Instance().SendCollision(second, phase, toSecond);
    }

    /// Holds a cube of the number, past its appearance.
    Vyx::Cube& HeldCube(int number) {
        field->CreateCube(Vyx::ItemType::Cube, number);
        // 12 frames are 0.2 s of play.
        Frames(12);
        auto* cube = dynamic_cast<Vyx::Cube*>(field->player());
        EXPECT_NE(cube, nullptr);
        return *cube;
    }

    size_t LiveCubes() const {
        size_t count = 0;
        // The list also holds the cube in hand and can contain emptied refs, which are not
        // counted.
        for (const auto& ref : field->allCubeList()) {
            count += ref ? 1 : 0;
        }
        return count;
    }

    const Vyx::PlayStatics* LastStatics(const std::string& name) const {
        // Searches from the newest event back. The pointer leads into the vector, so another
        // recorded event can invalidate it.
        for (auto it = statics.rbegin(); it != statics.rend(); ++it) {
            if (it->eventName == name) {
                return &*it;
            }
        }
        return nullptr;
    }

    // Neither pointer owns its object; a test that rebuilds the lane has to set both again.
    Vyx::CubeMgr* field = nullptr;
    Vyx::GameData* data = nullptr;
    std::vector<std::string> sounds;
    std::vector<Vyx::PlayStatics> statics;
    std::vector<std::pair<int, bool>> milestones;
    int gameOverWindows = 0;
    int maxCubeWindows = 0;
};

}  // namespace playtest
