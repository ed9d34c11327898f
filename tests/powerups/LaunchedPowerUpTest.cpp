/*
 * Runs a launched power-up into a restart or a continue and checks that it goes without acting
 * afterwards. Each test launches through Launched, calls the field's Clear or ClearTwoRowCube,
 * runs a frame so that the removal takes effect, and then looks at the engine::Ref, which turns
 * false once its object is destroyed. More time is then run to show that no late merge, blast or
 * hand-out follows.
 */
#include <gtest/gtest.h>

#include "PowerUpFixture.h"
#include "engine/Ref.h"
#include "game/powerups/BombItem.h"
#include "game/powerups/MagentItem.h"

namespace {

using engine::Vector3;
using Vyx::BaseItem;
using Vyx::BombItem;
using Vyx::Cube;
using Vyx::CubeMgr;
using Vyx::ItemType;
using Vyx::MagentItem;

// A restart or a continue ends the power-up already launched: it must not act in the next game.
class LaunchedPowerUpTest : public poweruptest::PowerUpFixture {
protected:
    template <class Item>
    engine::Ref<BaseItem> Launched(ItemType type) {
        data->SetBombCount(1);
        data->SetMagentCount(1);
        Item& item = Held<Item>(type);
        // Launching leaves no held item, so a non-null player later in a test must come from a new
        // hand-out.
        field->ShotCube();
        EXPECT_EQ(field->player(), nullptr);
        return engine::Ref<BaseItem>(&item);
    }
};

TEST_F(LaunchedPowerUpTest, ARestartDuringTheMagnetsPullEndsItAndItHandsOutNoCube) {
    LyingCube(16, {-1.5f, 1.0f, 1.0f});
    LyingCube(16, {1.5f, 1.0f, 1.0f});
    const engine::Ref<BaseItem> magnet = Launched<MagentItem>(ItemType::Magent);
    Seconds(0.35f);
    ASSERT_TRUE(magnet);
    ASSERT_TRUE(CubeMgr::IsUsingMagent);

    field->Clear();
    // One frame is enough for the magnet to go, and the using flag must drop with it or the field
    // would stay locked.
    Frames(1);
    EXPECT_FALSE(magnet);
    EXPECT_FALSE(CubeMgr::IsUsingMagent);
    Seconds(1.5f);
    EXPECT_EQ(field->player(), nullptr) << "no next cube from the old magnet";
    EXPECT_EQ(data->Score(), 0);
}

TEST_F(LaunchedPowerUpTest, AContinueWithABombInFlightRemovesItBeforeItBlowsUp) {
    LyingCube(8, {0.0f, 1.0f, 5.0f});  // beyond the cleared rows, in the bomb's path
    const engine::Ref<BaseItem> bomb = Launched<BombItem>(ItemType::Bomb);
    Seconds(0.2f);  // half-way: clear of the hand-out point, not yet at the cube
    ASSERT_TRUE(bomb);
    ASSERT_GT(bomb->transform().position().z, -1.0f);
    ASSERT_LT(bomb->transform().position().z, 3.0f);

    field->ClearTwoRowCube();
    Frames(1);
    EXPECT_FALSE(bomb);
    Seconds(2.0f);
    EXPECT_EQ(LiveNumbers(), (std::vector<int>{8})) << "the far cube is not blown up";
    EXPECT_NE(dynamic_cast<Cube*>(field->player()), nullptr) << "the continue's cube is held";
}

TEST_F(LaunchedPowerUpTest, PowerUpsThatFinishedOnTheirOwnAreNotTouchedAgain) {
    const engine::Ref<BaseItem> bomb = Launched<BombItem>(ItemType::Bomb);
    // Destroying the bomb directly means both clearing calls below meet a power-up that is already
    // gone.
    engine::Destroy(bomb->gameObject());
    Frames(1);
    ASSERT_FALSE(bomb);
    field->Clear();
    field->ClearTwoRowCube();
    Frames(1);
    EXPECT_NE(dynamic_cast<Cube*>(field->player()), nullptr);
}

}  // namespace
