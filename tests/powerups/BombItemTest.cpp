/*
 * Checks a bomb from launch to blast, and then that a held power-up survives a restart. The blast
 * tests shoot a bomb, put it at a chosen place and report the contact by hand through Touch, so
 * the result does not depend on a flight. No frame runs between contact and first checks, which is
 * why velocities can be compared exactly. The restart tests save through a pause, rebuild the lane
 * in the same process and read the held item back.
 */
#include "game/powerups/BombItem.h"

#include <algorithm>

#include "PowerUpFixture.h"
#include "engine/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "framework/EventKey.h"
#include "framework/EventManager.h"
#include "game/fx/FxMgr.h"
#include "game/play/PhysicsMgr.h"
#include "game/powerups/MagentItem.h"

namespace {

using engine::Vector3;
using Vyx::BombItem;
using Vyx::ItemType;

class BombItemTest : public poweruptest::PowerUpFixture {
protected:
    /// A held bomb, launched and put where it meets `other`.
    BombItem& LaunchedBomb(Vector3 at) {
        data->SetBombCount(1);
        auto& bomb = Held<BombItem>(ItemType::Bomb);
        // The shot must come before the contact, since a bomb still in hand ignores contacts.
        // Moving it afterwards replaces the flight.
        field->ShotCube();
        bomb.transform().SetPosition(at);
        return bomb;
    }
};

TEST_F(BombItemTest, BlastRemovesCubesWithinReachScoresThemAndFlingsTheNeighbourUp) {
    // The bomb at (0, 1, 0); three cubes reach into its 0.8 sphere, the 32 only into the 0.7
    // sphere around the 4.
    Vyx::Cube& four = LyingCube(4, {1.0f, 1.0f, 0.0f});
    LyingCube(8, {-1.0f, 1.0f, 0.0f});
    LyingCube(16, {0.0f, 1.0f, 1.0f});
    // Its near face is at x 1.54, outside the bomb's 0.8 but only 0.54 from the centre of the 4,
    // so it is flung and not removed.
    Vyx::Cube& neighbour = LyingCube(32, {2.04f, 1.0f, 0.0f});
    Vyx::Cube& far = LyingCube(64, {0.0f, 1.0f, 4.0f});
    BombItem& bomb = LaunchedBomb({0.0f, 1.0f, 0.0f});
    // Set after the launch, so the difference is the blast alone: 100 + 4 + 8 + 16 = 128.
    data->SetScore(100);

    Touch(bomb.gameObject(), four.gameObject());

    EXPECT_EQ(data->Score(), 128);
    EXPECT_EQ(LiveNumbers(), (std::vector<int>{32, 64}));
    EXPECT_EQ(neighbour.Rigidbody()->velocity(), (Vector3{0.0f, 8.0f, 0.0f}));
    // The spin follows the cube's forward direction (its size is the engine's spin limit).
    EXPECT_TRUE(
        engine::Vector3::Approximately(neighbour.Rigidbody()->angularVelocity().normalized(),
                                       neighbour.transform().forward(), 1e-3f));
    EXPECT_LT(far.Rigidbody()->velocity().magnitude(), 0.1f);
    EXPECT_TRUE(bomb.gameObject().IsDestroyed());
    // The next cube is handed out, the blast is heard, felt and seen, and merges nothing.
    auto* next = dynamic_cast<Vyx::Cube*>(field->player());
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Sound/Bomb"), 1);
    EXPECT_EQ(Count("create_cube"), 0);
    Frames(1);
    EXPECT_NE(engine::GameObject::Find(Vyx::FxMgr::BOMB_FX), nullptr);
    // Frames run from here on and could destroy the cube, which a plain reference would not show.
    const engine::Ref<Vyx::Cube> thrown(&neighbour);
    Frames(10);
    ASSERT_TRUE(thrown);
    // In 11 frames, 8 units/s would lift it by about 1.47 from height 1 without gravity; 1.5
    // leaves room for the pull.
    EXPECT_GT(thrown->transform().position().y, 1.5f) << "thrown up";
    Seconds(3.0f);
    ASSERT_TRUE(thrown) << "and stays on the field";
    EXPECT_EQ(LiveNumbers(), (std::vector<int>{32, 64}));
}

TEST_F(BombItemTest, BlastAtASideWallFarFromCubesRemovesNothingAndStillHandsOutTheNextCube) {
    LyingCube(8, {0.0f, 1.0f, 3.0f});
    engine::GameObject* wall = engine::GameObject::Find("WallLeft");
    ASSERT_NE(wall, nullptr);
    // The 8 is 5 units further down the lane, far out of reach.
    BombItem& bomb = LaunchedBomb({-1.8f, 1.0f, -2.0f});
    data->SetScore(10);

    Touch(bomb.gameObject(), *wall);

    EXPECT_EQ(data->Score(), 10);
    EXPECT_EQ(LiveNumbers(), (std::vector<int>{8}));
    EXPECT_TRUE(bomb.gameObject().IsDestroyed());
    // The next cube depends on the blast itself, not on whether it hit anything; otherwise play
    // would stop with an empty hand.
    EXPECT_NE(dynamic_cast<Vyx::Cube*>(field->player()), nullptr);
    EXPECT_EQ(data->BombCount(), 0);
}

TEST_F(BombItemTest, OnlyTheFirstContactWithACubeOrWallBlowsUp) {
    Vyx::Cube& eight = LyingCube(8, {0.0f, 1.0f, 0.5f});
    // Both cubes are within reach of the bomb, so the one blast scores 8 + 2 = 10.
    LyingCube(2, {0.0f, 1.0f, 0.6f});
    Vyx::Cube& far = LyingCube(16, {0.0f, 1.0f, 3.0f});
    engine::GameObject* floor = engine::GameObject::Find("Floor");
    ASSERT_NE(floor, nullptr);
    BombItem& bomb = LaunchedBomb({0.0f, 1.0f, 0.0f});
    int shotCompleted = 0;
    Vyx::EventManager::AddListener(
        Vyx::EventKey::ShotCubeCompleted,
        Vyx::CallBackFunc(&shotCompleted, "count",
                          [&](const Vyx::EventData&) { ++shotCompleted; }));

    // The floor does not set the bomb off, or it would blow up on landing instead of at a target.
    Touch(bomb.gameObject(), *floor);
    EXPECT_FALSE(bomb.HasExploded());
    Touch(bomb.gameObject(), eight.gameObject());
    const int scored = data->Score();
    // Remembered because a second blast would hand out another item, as well as remove the 16 and
    // raise the score.
    Vyx::BaseItem* next = field->player();
    Touch(bomb.gameObject(), far.gameObject());

    EXPECT_EQ(scored, 10);
    EXPECT_EQ(data->Score(), 10);
    EXPECT_EQ(field->player(), next);
    EXPECT_EQ(LiveNumbers(), (std::vector<int>{16}));
    // A blast hands out the next cube without sending this event.
    EXPECT_EQ(shotCompleted, 0);
}

TEST_F(BombItemTest, HeldBombIgnoresContacts) {
    data->SetBombCount(1);
    auto& bomb = Held<BombItem>(ItemType::Bomb);
    Vyx::Cube& cube = LyingCube(8, {0.0f, 1.0f, -3.5f});

    Touch(bomb.gameObject(), cube.gameObject());

    EXPECT_FALSE(bomb.HasExploded());
    EXPECT_EQ(field->player(), &bomb);
    EXPECT_EQ(LiveNumbers(), (std::vector<int>{8}));
    // Holding a bomb costs nothing; the stock falls at the shot.
    EXPECT_EQ(data->BombCount(), 1);
}

TEST_F(BombItemTest, FirstBlastOfAGameReleasesTheFrozenFormation) {
    Vyx::Cube& far = LyingCube(8, {0.0f, 1.0f, 4.0f});
    // Sets up by hand the state of a freshly laid formation: a kinematic cube and the first-shot
    // flag.
    far.SetKinematic(true);
    Vyx::CubeMgr::IsFirstShotCube = true;
    engine::GameObject* wall = engine::GameObject::Find("WallRight");
    ASSERT_NE(wall, nullptr);
    BombItem& bomb = LaunchedBomb({1.8f, 1.0f, -2.0f});

    // The blast is 6 units short of the cube, so the release comes from the flag and not from
    // being hit.
    Touch(bomb.gameObject(), *wall);

    EXPECT_FALSE(Vyx::CubeMgr::IsFirstShotCube);
    EXPECT_FALSE(far.Rigidbody()->isKinematic());
}

TEST_F(BombItemTest, LaunchConsumesTheBombAndFliesForwardWithItsTrail) {
    data->SetBombCount(2);
    auto& bomb = Held<BombItem>(ItemType::Bomb);
    field->ShotCube();

    EXPECT_EQ(data->BombCount(), 1);
    EXPECT_TRUE(data->HasUseBomb());
    // Read before any frame, while the launch velocity is still unchanged by gravity or contacts.
    EXPECT_EQ(bomb.Velocity(), Vector3::forward() * Vyx::PhysicsMgr::ShotVelocity());
    ASSERT_NE(bomb.trail(), nullptr);
    EXPECT_TRUE(bomb.trail()->activeSelf());
}

}  // namespace

namespace {

// The held power-up is stored as the held-item kind and comes back with its logic after the app
// is sent away and started again; its stock is not touched.
class HeldPowerUpRestartTest : public poweruptest::PowerUpFixture,
                               public ::testing::WithParamInterface<ItemType> {
protected:
    void RestartApp() {
        // The pause has to come first: it makes the game store its state, and the resets below
        // wipe what is only in memory.
        engine::Engine::Instance().NotifyPause(true);
        engine::Engine::Instance().Reset();
        Vyx::GameData::ResetInstance();
        Vyx::EventManager::ResetInstance();
        Vyx::GameObjectPool::ResetInstance();
        // Unlike ResetPlayState, this keeps the preference store and the registered models, which
        // the new lane needs to restore and build from.
        Vyx::CubeMgr::ResetFlags();
        // The old field and data went with the resets, so both pointers are set anew before Init
        // restores the stored game.
        field = &Vyx::LaneBuilder::Build();
        data = &Vyx::GameData::Instance();
        field->Init();
    }
};

TEST_P(HeldPowerUpRestartTest, HeldPowerUpSurvivesARestartOfTheApp) {
    const ItemType type = GetParam();
    // Both stocks start at 1, so a charge to either one during the restart would show.
    data->SetBombCount(1);
    data->SetMagentCount(1);
    LyingCube(8, {0.0f, 1.0f, 2.0f});
    field->CreateCube(type, 0);
    Frames(12);

    RestartApp();

    // Fetched from the new field; items from before the restart no longer exist.
    Vyx::BaseItem* held = field->player();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->itemType, type);
    // The kind alone could be right on an object of the wrong class, so the cast checks that the
    // item's own logic came back.
    if (type == ItemType::Bomb) {
        EXPECT_NE(dynamic_cast<Vyx::BombItem*>(held), nullptr);
    } else {
        EXPECT_NE(dynamic_cast<Vyx::MagentItem*>(held), nullptr);
    }
    EXPECT_EQ(data->BombCount(), 1);
    EXPECT_EQ(data->MagentCount(), 1);
    EXPECT_EQ(LiveNumbers(), (std::vector<int>{8}));
}

INSTANTIATE_TEST_SUITE_P(Kinds, HeldPowerUpRestartTest,
                         ::testing::Values(ItemType::Bomb, ItemType::Magent),
                         [](const ::testing::TestParamInfo<ItemType>& info) {
                             // Gives the two runs readable names in place of the index.
                             return std::string(info.param == ItemType::Bomb ? "Bomb" : "Magent");
                         });

}  // namespace
