/*
 * Tests the lane of the cube game through its field object: launching, sliding, losing,
 * continuing, saving, restoring and laying out formations. A test puts cubes on the lane or in the
 * hand with fixture helpers, calls the field or runs frames, then reads the saved data, the static
 * flags of CubeMgr and the recorded sounds or windows. Those flags and the data are shared state,
 * so tests that loop over cases put them back between rounds. Appearances and formations take
 * several frames, so the tests let them finish before acting on the result.
 */
#include <gtest/gtest.h>

#include <limits>

#include "data/SaveGameManager.h"
#include "engine/physics/Rigidbody.h"
#include "framework/TimerManager.h"
#include "game/play/InputMgr.h"
#include "tests/play/PlayFixture.h"

namespace playtest {
namespace {

using engine::Vector3;
using Vyx::Cube;
using Vyx::CubeMgr;

class CubeMgrTest : public PlayFixture {
protected:
    // Adds up three counters so that a single comparison with 0 shows that none of them has moved.
    int ShotCounters() const {
        return data->ShotCubeCount() + data->ShotCubeTotalCount() + data->ShotBombCount();
    }
    /// Runs the formation of a new game to its end.
    void StartGame() {
        field->Restart(1);
        Seconds(6.0f);
        // A failed ASSERT leaves just this helper; the calling test carries on.
        ASSERT_FALSE(CubeMgr::IsCreatingCubeMatrix);
    }
};

// Each case raises one block, tries to launch and lowers it again. The held cube is made once,
// before the loop, because a refused launch must leave it in the hand; the launch after the loop
// shows that it was the blocks that refused.
TEST_F(CubeMgrTest, RefusedLaunchesChangeNothing) {
    struct Case {
        const char* name;
        std::function<void()> block;
    };
    const Case cases[] = {
        {"born anim", [] { CubeMgr::isPlayingBornAnim = true; }},
        {"formation", [] { CubeMgr::IsCreatingCubeMatrix = true; }},
        {"magnet", [] { CubeMgr::IsUsingMagent = true; }},
        {"game over", [this] { data->SetIsGameOver(true); }},
        {"guide", [] { Vyx::PlayHooks::Get().isGuiding = [] { return true; }; }},
    };
    HeldCube(4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.block();
        field->ShotCube();
        EXPECT_EQ(ShotCounters(), 0);
        EXPECT_NE(field->player(), nullptr);
        EXPECT_EQ(LastStatics("c_emission"), nullptr);
        // Undoes whichever block the case raised, so the next case tests its own alone.
        CubeMgr::ResetFlags();
        data->SetIsGameOver(false);
        Vyx::PlayHooks::Get().isGuiding = nullptr;
    }
    field->ShotCube();
    EXPECT_EQ(data->ShotCubeCount(), 1);
    EXPECT_EQ(field->player(), nullptr);
    const Vyx::PlayStatics* event = LastStatics("c_emission");
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->ebk1, 1);
    // Index 1 is the second entry of the list, so the order in which the entries are added
    // matters.
    EXPECT_EQ(event->expands.at(1), (std::pair<std::string, std::string>{"shoot_total", "1"}));
    EXPECT_EQ(sounds.back(), "Sound/ShotCube");
}

TEST_F(CubeMgrTest, TheBannerComesOnWithTheFirstLaunchOnly) {
    int shown = 0;
    // Counts just the calls that show the banner; a call that hides it would not disturb the
    // result.
    Vyx::PlayHooks::Get().setBannerVisible = [&shown](bool visible) { shown += visible ? 1 : 0; };
    HeldCube(2);
    field->ShotCube();
    // The first launch emptied the hand, so a second one needs a new cube.
    HeldCube(2);
    field->ShotCube();
    EXPECT_EQ(shown, 1);
}

// The distances are chosen to overshoot: 5 passes the limit at 1.7, and -10 from there would lead
// to -8.3 but stops at -1.7. The guide line must follow in x and keep its z.
TEST_F(CubeMgrTest, SlidingStopsAtTheLaneLimitWithTheGuideLine) {
    Cube& held = HeldCube(2);
    for (const float distance : {5.0f, -10.0f}) {
        field->MoveX(distance);
        const float expected = distance > 0 ? 1.7f : -1.7f;
        EXPECT_FLOAT_EQ(held.transform().localPosition().x, expected);
        EXPECT_FLOAT_EQ(field->guideLine()->transform().position().x, expected);
        EXPECT_FLOAT_EQ(field->guideLine()->transform().position().z, -4.5f);
    }
    CubeMgr::isPlayingBornAnim = true;
    field->MoveX(1.0f);
    // Without the block the cube would have moved from -1.7 to -0.7.
    EXPECT_FLOAT_EQ(held.transform().localPosition().x, -1.7f);
}

TEST_F(CubeMgrTest, AResumingAppearanceEndsWithTheFullScaleAndAFreeBody) {
    // While the item appears its body is kinematic, so physics cannot move it; the end of the
    // appearance must undo this along with the flag.
    field->CreateCube(Vyx::ItemType::Cube, 2);
    ASSERT_TRUE(CubeMgr::isPlayingBornAnim);
    EXPECT_TRUE(field->player()->Rigidbody()->isKinematic());
    Frames(10);
    EXPECT_FALSE(CubeMgr::isPlayingBornAnim);
    EXPECT_FALSE(field->player()->Rigidbody()->isKinematic());
    EXPECT_EQ(field->player()->transform().localScale(), Vector3::one());
    field->CreateCube(Vyx::ItemType::Cube, 2);
    // Clears during the second appearance. The flag is static and outlives the item, so the
    // clearing has to lower it.
    field->Clear();
    EXPECT_FALSE(CubeMgr::isPlayingBornAnim) << "a cleared item must not leave launches refused";
}

TEST_F(CubeMgrTest, AHeldPowerUpIsNeverReplaced) {
    field->CreateCube(Vyx::ItemType::Bomb, 0);
    Vyx::BaseItem* bomb = field->player();
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->itemType, Vyx::ItemType::Bomb);
    // Lets the first appearance end, so that the flag read below tells whether a later call
    // started a new one.
    Frames(12);
    field->CreateCube(Vyx::ItemType::Magent, 0);
    field->CreateCube(Vyx::ItemType::Cube, 0);
    EXPECT_EQ(field->player(), bomb);
    EXPECT_FALSE(CubeMgr::isPlayingBornAnim);
    field->CreateCube(Vyx::ItemType::Bomb, 0);
    EXPECT_EQ(field->player(), bomb);
    EXPECT_TRUE(CubeMgr::isPlayingBornAnim) << "the same power-up replays its appearance";
}

// The limit lies between z = -2.4, which loses, and -2.3, which does not. A cube that near is
// still spared if it moves, if it is the one being controlled, or while a cube anywhere on the
// lane is merging; the merging flag is set on the far cube to show that.
TEST_F(CubeMgrTest, TheGameEndsWhenAStillCubeLiesTooNear) {
    struct Case {
        float z;
        Vector3 velocity;
        bool merging;
        bool over;
        // The default lets the rows that don't need it leave the last value out.
        bool held = false;
    };
    const Case cases[] = {{-2.4f, {}, false, true},
                          {-2.3f, {}, false, false},
                          {-2.4f, {}, true, false},
                          {-2.4f, {0.0f, 0.0f, 3.5f}, false, false},
                          {-2.4f, {}, false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.z);
        data->SetIsGameOver(false);
        gameOverWindows = 0;
        Cube& cube = LyingCube(4, {0.0f, 1.0f, c.z});
        cube.SetVelocity(c.velocity);
        cube.SetIsControlling(c.held);
        LyingCube(8, {0.0f, 1.0f, 3.0f}).SetIsMerging(c.merging);
        field->CheckIsGameOver();
        EXPECT_EQ(data->IsGameOver(), c.over);
        EXPECT_EQ(gameOverWindows, c.over ? 1 : 0);
        // Empties the lane, so that no cube of this case is judged in the next.
        field->Clear();
        Frames(1);
    }
}

// The test doesn't call CheckIsGameOver itself: the touch must start the watch and the next frame
// must reach the verdict.
TEST_F(CubeMgrTest, ALandedCubeWatchesForTheEndOfTheGame) {
    Cube& launched = HeldCube(4);
    field->ShotCube();
    launched.transform().SetLocalPosition({0.0f, 1.0f, -3.0f});
    Touch(launched.gameObject(), *engine::GameObject::Find("WallLeft"));
    // Stopped after the touch, because a moving cube does not end the game.
    launched.SetVelocity(Vector3::zero());
    Frames(1);
    EXPECT_TRUE(data->IsGameOver());
    EXPECT_EQ(gameOverWindows, 1);
}

// The cubes at z = -2 and in the hand must go, those at -0.5 and 3 must stay, and the score is
// kept.
TEST_F(CubeMgrTest, AContinueClearsTheNearCubesAndHandsOutANewOne) {
    data->SetScore(120);
    // A Ref turns false once its object is destroyed, which a raw pointer could not show.
    const engine::Ref<Cube> near(&LyingCube(4, {0.0f, 1.0f, -2.0f}));
    const engine::Ref<Cube> middle(&LyingCube(4, {1.0f, 1.0f, -0.5f}));
    const engine::Ref<Cube> far(&LyingCube(8, {0.0f, 1.0f, 3.0f}));
    const engine::Ref<Cube> held(&HeldCube(2));
    data->SetIsGameOver(true);
    field->ClearTwoRowCube();
    EXPECT_FALSE(near);
    EXPECT_FALSE(held);
    EXPECT_TRUE(middle);
    EXPECT_TRUE(far);
    EXPECT_FALSE(data->IsGameOver());
    EXPECT_EQ(data->Score(), 120);
    ASSERT_NE(field->player(), nullptr);
    EXPECT_EQ(field->cubeList().size(), 2u);
    // The two lying cubes plus the new held one, which is not part of cubeList.
    EXPECT_EQ(LiveCubes(), 3u);
}

// One of the two lying cubes is destroyed behind the field's back and must be skipped. The held
// cube is not among the lying ones in the record: it is stored as an item type and a number.
TEST_F(CubeMgrTest, SavingCopiesLyingCubesThatStillExist) {
    const Cube& kept = LyingCube(4, {0.5f, 1.0f, 2.0f});
    Cube& blown = LyingCube(8, {0.0f, 1.0f, 3.0f});
    engine::Destroy(blown.gameObject());  // gone without the field hearing of it
    HeldCube(16);
    field->SaveCubeData();
    ASSERT_EQ(data->CubeMatrixData().size(), 1u);
    EXPECT_EQ(data->CubeMatrixData()[0].num, 4);
    // Compared with the live transform, since contacts may shift the cube slightly from where it
    // was placed; the looser check on x ties it to the intended place.
    EXPECT_EQ(data->CubeMatrixData()[0].pos, kept.transform().localPosition());
    EXPECT_NEAR(data->CubeMatrixData()[0].pos.x, 0.5f, 0.01f);
    EXPECT_EQ(data->PlayerItemType(), Vyx::ItemType::Cube);
    EXPECT_EQ(data->PlayerNumber(), 16);

    CubeMgr::IsCreatingCubeMatrix = true;
    // A second lying cube, so that a save which did run would store two.
    LyingCube(32, Vector3::zero());
    field->SaveCubeData();
    EXPECT_EQ(data->CubeMatrixData().size(), 1u) << "a formation being laid out is not saved";
}

// A pause in the middle of the drop must store the whole planned formation, not the cubes that
// happen to have landed, and must replace the lost game's field. Later the finished lane is saved
// again and must match the plan cube by cube, in the same order.
TEST_F(CubeMgrTest, AFormationStillDroppingIsStoredAsTheNewGamesWholeFormation) {
    // The last game's field, lost: a new game must never bring it back.
    data->SetCubeMatrixData({Vyx::CubeMatrix(64, 0.0f, 1.0f, 2.0f, 0.0f, 0.0f, 0.0f)});
    data->SetPlayerNumber(32);
    data->SetIsGameOver(true);
    field->Restart(1);
    Frames(3);
    ASSERT_TRUE(CubeMgr::IsCreatingCubeMatrix);
    // Goes through the engine's pause notification rather than SaveCubeData, so the field's own
    // reaction to a pause is tested too.
    engine::Engine::Instance().NotifyPause(true);
    const auto* row = AppSettings::CubeMatrixSettings::Get(1);
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(data->CubeMatrixData().size(), row->matrix.size());
    EXPECT_EQ(data->PlayerNumber(), 0) << "the hand is drawn anew";
    EXPECT_FALSE(data->IsGameOver());

    Seconds(6.0f);
    ASSERT_FALSE(CubeMgr::IsCreatingCubeMatrix);
    // A copy, because the save that follows overwrites the record.
    const std::vector<Vyx::CubeMatrix> planned = data->CubeMatrixData();
    field->SaveCubeData();
    ASSERT_EQ(data->CubeMatrixData().size(), planned.size());
    for (size_t i = 0; i < planned.size(); ++i) {
        EXPECT_EQ(data->CubeMatrixData()[i].num, planned[i].num) << i;
        EXPECT_LT(Vector3::Distance(data->CubeMatrixData()[i].pos, planned[i].pos), 0.001f) << i;
    }
}

TEST_F(CubeMgrTest, ASaveBeforeTheStoredGameIsOnTheLaneKeepsIt) {
    const std::vector<Vyx::CubeMatrix> stored{
        Vyx::CubeMatrix(8, 0.0f, 1.0f, 2.0f, 0.0f, 0.0f, 180.0f),
        Vyx::CubeMatrix(16, 1.04f, 1.0f, 2.0f, 0.0f, 0.0f, 180.0f)};
    data->SetCubeMatrixData(stored);
    data->SetPlayerItemType(Vyx::ItemType::Bomb);
    // The scene loads with a stored game in the record; the app is paused and quits before
    // the loading window has let the field restore it.
    engine::Engine::Instance().Reset();
    Vyx::PhysicsMgr::InstallWorld();
    // The reset took the old field with it, so the fixture's pointer must be renewed before it is
    // used again.
    field = &Vyx::LaneBuilder::Build();
    engine::Engine::Instance().NotifyPause(true);
    // Pause and quit both come while the lane is still empty; a save that copied the lane now
    // would wipe the stored game.
    engine::Engine::Instance().NotifyQuit();
    EXPECT_EQ(data->CubeMatrixData(), stored);
    EXPECT_EQ(data->PlayerItemType(), Vyx::ItemType::Bomb);

    field->Init();
    field->SaveCubeData();
    EXPECT_EQ(data->CubeMatrixData().size(), 2u) << "once restored, saves copy the lane";
    EXPECT_EQ(data->PlayerItemType(), Vyx::ItemType::Bomb);
}

// Putting back a 2048 cube must not announce a milestone, since the player reached it in an
// earlier session. The cubes return in stored order and the held number comes from the record
// instead of a draw.
TEST_F(CubeMgrTest, AStoredFieldIsRestoredSilently) {
    data->SetCubeMatrixData({Vyx::CubeMatrix(2048, 0.0f, 1.0f, 2.0f, 0.0f, 0.0f, 180.0f),
                             Vyx::CubeMatrix(8, 1.0f, 1.0f, 3.0f, 0.0f, 0.0f, 180.0f)});
    data->SetPlayerItemType(Vyx::ItemType::Cube);
    data->SetPlayerNumber(32);
    field->Init();
    EXPECT_TRUE(milestones.empty());
    EXPECT_FALSE(CubeMgr::IsInit);
    ASSERT_EQ(field->cubeList().size(), 2u);
    EXPECT_EQ(field->cubeList()[0]->Number(), 2048);
    EXPECT_EQ(field->cubeList()[1]->transform().localPosition(), (Vector3{1.0f, 1.0f, 3.0f}));
    // The cast gives null for an item that is not a Cube, so this checks the type as well.
    auto* held = dynamic_cast<Cube*>(field->player());
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->Number(), 32);
    field->SaveCubeData();
    EXPECT_EQ(data->CubeMatrixData().size(), 2u);
}

// The stored game was already lost, so Init must open the window at once and still put the cubes
// back. The cube at z = 2 is far enough away to survive the continue, and the save afterwards must
// find it.
TEST_F(CubeMgrTest, ALostStoredGameKeepsItsFieldUnderTheGameOverWindow) {
    data->SetCubeMatrixData({Vyx::CubeMatrix(8, 0.0f, 1.0f, 2.0f, 0.0f, 0.0f, 0.0f)});
    data->SetIsGameOver(true);
    field->Init();
    EXPECT_EQ(gameOverWindows, 1);
    EXPECT_EQ(field->cubeList().size(), 1u);
    field->ClearTwoRowCube();
    field->SaveCubeData();
    EXPECT_EQ(data->CubeMatrixData().size(), 1u) << "a continue after a relaunch keeps the field";
}

// With nothing stored, Init lays out a formation over several frames. During that time contacts do
// nothing. Afterwards its cubes stay kinematic until the first launched cube hits one of them.
TEST_F(CubeMgrTest, ANewGameLaysOutTheFirstFormationFrozenUntilTheFirstHit) {
    field->Init();
    EXPECT_TRUE(CubeMgr::IsCreatingCubeMatrix);
    Frames(20);
    ASSERT_GE(field->cubeList().size(), 2u);
    Cube& a = *field->cubeList()[0];
    Cube& b = *field->cubeList()[1];
    const int numberA = a.Number();
    b.SetNumber(numberA);  // make a pair, to show that contacts are ignored while laying out
    Touch(a.gameObject(), b.gameObject());
    EXPECT_EQ(a.Number(), numberA);
    EXPECT_EQ(data->Score(), 0);

    Seconds(6.0f);
    const auto* row = AppSettings::CubeMatrixSettings::Get(1);
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(CubeMgr::IsCreatingCubeMatrix);
    EXPECT_FALSE(CubeMgr::IsInit);
    EXPECT_TRUE(CubeMgr::IsFirstShotCube);
    EXPECT_EQ(field->cubeList().size(), row->matrix.size());
    for (const auto& ref : field->cubeList()) {
        EXPECT_TRUE(ref->Rigidbody()->isKinematic());
    }
    auto* held = dynamic_cast<Cube*>(field->player());
    ASSERT_NE(held, nullptr);
    // The first held cube takes the first number of the formation's own row.
    EXPECT_EQ(held->Number(), row->number[0]);
    EXPECT_EQ(data->CubeNumber(), 0);

    // The new cube is still appearing, and a launch during that time would be refused.
    Frames(12);
    field->ShotCube();
    Touch(held->gameObject(), a.gameObject());
    EXPECT_FALSE(CubeMgr::IsFirstShotCube);
    EXPECT_FALSE(a.Rigidbody()->isKinematic());
}

// Restarts twice in quick succession, first with merge timers pending and then with a formation
// half laid out. A leftover routine would add cubes beyond the last formation, and a leftover
// timer would show in the count or the score.
TEST_F(CubeMgrTest, ARestartLeavesNoStrayCubeTimerOrRoutine) {
    StartGame();
    Cube& a = LyingCube(2, {0.0f, 1.0f, 0.0f});
    Cube& b = LyingCube(2, {0.0f, 1.0f, 1.0f});
    Touch(a.gameObject(), b.gameObject());  // timers now pending
    field->Restart(1);
    Frames(5);
    field->Restart(1);  // and once more in the middle of the formation
    Seconds(6.0f);
    // Counting the one in StartGame this is the third restart, so the lane is compared with row 3;
    // after a single restart the tests compare it with row 1.
    const auto* second = AppSettings::CubeMatrixSettings::Get(3);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(field->cubeList().size(), second->matrix.size()) << "only the last formation";
    // The extra one is the held cube.
    EXPECT_EQ(LiveCubes(), second->matrix.size() + 1);
    EXPECT_EQ(field->transform().childCount(), second->matrix.size() + 1);
    EXPECT_EQ(data->Score(), 0);
    EXPECT_EQ(Vyx::TimerManager::Instance().TimerCount(), 0u);
}

// Adding 1 to the largest int would overflow, which is undefined for signed values, so the
// counters have to stop there. The bomb stock is the opposite end: at 0 it must not go down to -1.
TEST_F(CubeMgrTest, CountersAtTheLimitStayThere) {
    constexpr int kMax = std::numeric_limits<int>::max();
    data->SetTodayPlayTime(kMax);
    data->SetHistroyPlayTime(kMax);
    field->Restart(1);
    EXPECT_EQ(data->TodayPlayTime(), kMax);
    EXPECT_EQ(data->HistroyPlayTime(), kMax);
    Seconds(6.0f);
    ASSERT_FALSE(CubeMgr::IsCreatingCubeMatrix);

    data->SetShotCubeCount(kMax);
    data->SetShotCubeTotalCount(kMax);
    HeldCube(2);
    field->ShotCube();
    EXPECT_EQ(data->ShotCubeCount(), kMax);
    EXPECT_EQ(data->ShotCubeTotalCount(), kMax);

    // A held bomb with no stock left (an edited record) launches without a negative stock.
    Seconds(2.0f);
    data->SetBombCount(0);
    data->SetShotBombCount(kMax);
    data->SetShotBombTotalCount(kMax);
    field->CreateCube(Vyx::ItemType::Bomb, 0);
    Frames(12);
    field->ShotCube();
    EXPECT_EQ(data->BombCount(), 0);
    EXPECT_EQ(data->ShotBombCount(), kMax);
    EXPECT_EQ(data->ShotBombTotalCount(), kMax);
}

// The name comes from a counter that Clear does not reset: the first cube used up one value, so
// the second is named "1".
TEST_F(CubeMgrTest, CubeNamesRunOnAcrossGames) {
    LyingCube(2, Vector3::zero());
    field->Clear();
    EXPECT_EQ(LyingCube(2, Vector3::zero()).gameObject().name(), "1");
}

// Up to 128 the three 8s make one pair with one left over and the 4s make another, giving 2. The
// limit includes its own value, so 256 adds the pair of 256s and gives 3.
TEST_F(CubeMgrTest, PairsOfEqualCubesAreCountedOnce) {
    // Apart on the floor, so that no pair merges.
    float x = -1.5f;
    float z = 0.0f;
    for (const int number : {8, 8, 8, 4, 4, 256, 256}) {
        LyingCube(number, {x, 1.0f, z});
        // Fills rows of three at x = -1.5, 0 and 1.5; on wrapping back to -1.5 the next line moves
        // z on by 1.5.
        x = x >= 1.5f ? -1.5f : x + 1.5f;
        z += x == -1.5f ? 1.5f : 0.0f;
    }
    HeldCube(4);
    EXPECT_EQ(field->SaveCubeNumberTwainCount(128), 2);
    EXPECT_EQ(field->SaveCubeNumberTwainCount(256), 3);
}

TEST_F(CubeMgrTest, InputOverTheUiNeitherMovesNorLaunches) {
    Cube& held = HeldCube(2);
    auto& input = *engine::GameObject::Find("InputMgr")->GetComponent<Vyx::InputMgr>();
    bool overUi = true;
    // Captures the variable by reference, so changing overUi below changes the answer without
    // installing the hook again.
    Vyx::PlayHooks::Get().isPointerOverUi = [&overUi] { return overUi; };
    const auto press = [](float x) {
        return Vyx::PointerFrame{true, false, false, {x, 0.0f, 0.0f}};
    };
    const auto drag = [](float x) {
        return Vyx::PointerFrame{false, true, false, {x, 0.0f, 0.0f}};
    };
    const Vyx::PointerFrame release{false, false, true, {}};
    // The same press and drag run twice: over the UI the cube stays at 0, off it a drag of 200 in
    // pointer x moves it by 1.
    for (const bool ui : {true, false}) {
        overUi = ui;
        input.Process(press(100.0f));
        input.Process(drag(300.0f));
        // The held cube rests on the floor: the contact may nudge it by a hair.
        EXPECT_NEAR(held.transform().localPosition().x, ui ? 0.0f : 1.0f, 0.01f);
    }
    overUi = true;
    input.Process(release);
    EXPECT_NE(field->player(), nullptr);
    overUi = false;
    // The release over the UI left the cube in the hand, so this second one can still launch it.
    input.Process(release);
    EXPECT_EQ(field->player(), nullptr);
    EXPECT_EQ(input.startPos, Vector3::zero());
}

// Where a touch began decides for the whole touch. Checking the UI anew at each frame would let
// this drag move the cube and this release launch it.
TEST_F(CubeMgrTest, ATouchThatBeganOnTheUiLaunchesNothingWhenTheUiHasGone) {
    Cube& held = HeldCube(2);
    auto& input = *engine::GameObject::Find("InputMgr")->GetComponent<Vyx::InputMgr>();
    bool overUi = true;
    Vyx::PlayHooks::Get().isPointerOverUi = [&overUi] { return overUi; };
    input.Process(Vyx::PointerFrame{true, false, false, {100.0f, 0.0f, 0.0f}});
    // The button under the finger closed its window: the rest of the touch is off the UI.
    overUi = false;
    input.Process(Vyx::PointerFrame{false, true, false, {300.0f, 0.0f, 0.0f}});
    input.Process(Vyx::PointerFrame{false, false, true, {300.0f, 0.0f, 0.0f}});
    // Compares with the original cube, so a launch followed by a new cube in the hand would not
    // pass.
    EXPECT_EQ(field->player(), &held);
    EXPECT_NEAR(held.transform().localPosition().x, 0.0f, 0.01f);
    EXPECT_EQ(data->ShotCubeCount(), 0);
    // The next touch starts on the lane and launches.
    input.Process(Vyx::PointerFrame{true, false, false, {300.0f, 0.0f, 0.0f}});
    input.Process(Vyx::PointerFrame{false, false, true, {300.0f, 0.0f, 0.0f}});
    EXPECT_EQ(field->player(), nullptr);
}

}  // namespace
}  // namespace playtest
