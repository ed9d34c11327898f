/*
 * Drives cubes through merging, launching, landing and bouncing, and checks what each step leaves
 * in the score, the cube lists, the sounds and the requested windows. Most tests lay cubes at
 * chosen places and report a contact with Touch, so the outcome follows from positions and contact
 * phase and not from a simulated collision. Frames and Seconds advance time where settling, sound
 * chains or jumps matter. Merges destroy cubes, so a Ref is taken beforehand wherever a test must
 * ask later whether a cube still exists.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/Renderer.h"
#include "engine/physics/Rigidbody.h"
#include "framework/EventKey.h"
#include "framework/TimerManager.h"
#include "game/play/RubberEffect.h"
#include "tests/play/PlayFixture.h"

namespace playtest {
namespace {

using engine::Vector3;
using Vyx::Cube;

class CubeTest : public PlayFixture {};

TEST_F(CubeTest, HeadOnMergeKeepsTheFartherCubeAtTheMidpoint) {
    Cube& near = LyingCube(8, {0.0f, 1.0f, 1.0f});
    Cube& far = LyingCube(8, {0.0f, 1.0f, 3.0f});
    // The plain reference must not be used once the merge destroys the cube; the Ref turns false
    // instead and can still be tested.
    const engine::Ref<Cube> nearRef(&near);
    Touch(near.gameObject(), far.gameObject());

    EXPECT_FALSE(nearRef);
    EXPECT_EQ(far.Number(), 16);
    // The midpoint of z 1 and z 3.
    EXPECT_FLOAT_EQ(far.transform().localPosition().z, 2.0f);
    EXPECT_EQ(data->Score(), 16);
    EXPECT_EQ(data->MergeCubeCount(), 1);
    EXPECT_TRUE(far.IsMerging());
    EXPECT_GT(far.Velocity().y, 0.0f);  // the leap
    const Vyx::PlayStatics* event = LastStatics("create_cube");
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->ebk1, 4);
    EXPECT_EQ(event->ebk2, 0);
    EXPECT_EQ(event->expands.at(0), (std::pair<std::string, std::string>{"create_numner", "1"}));
    EXPECT_EQ(field->allCubeList().size(), 1u);
    EXPECT_EQ(field->cubeList().size(), 1u);
}

TEST_F(CubeTest, TheLowerCubeOfAStackSurvivesWhicheverHearsTheContactFirst) {
    for (const bool lowerFirst : {true, false}) {
        SCOPED_TRACE(lowerFirst);
        // The upper cube is also the farther one, z 2.0 against 1.5, so the head-on rule alone
        // would keep the wrong cube. Height has to decide first in a stack.
        Cube& lower = LyingCube(4, {0.0f, 1.0f, 1.5f});
        Cube& upper = LyingCube(4, {0.0f, 2.0f, 2.0f});
        const engine::Ref<Cube> lowerRef(&lower);
        const engine::Ref<Cube> upperRef(&upper);
        if (lowerFirst) {
            Touch(lower.gameObject(), upper.gameObject());
        } else {
            Touch(upper.gameObject(), lower.gameObject());
        }
        // Stops here if the lower cube is gone, because its number is read through the Ref below.
        ASSERT_TRUE(lowerRef);
        EXPECT_FALSE(upperRef);
        EXPECT_EQ(lowerRef->Number(), 8);
        // Removes the survivor so that the second contact order starts with an empty field.
        field->Clear();
        Frames(1);
    }
}

TEST_F(CubeTest, MergeSoundsFollowTheChainAndRestartAfterThreeSeconds) {
    Cube& survivor = LyingCube(2, {0.0f, 1.0f, 4.0f});
    // The partner is laid one unit nearer, so the survivor stays the farther cube and lives
    // through the whole chain. Its z is read afresh because each merge moves it towards the
    // partner.
    const auto mergeWith = [&](int number) {
        const float z = survivor.transform().localPosition().z;
        Cube& partner = LyingCube(number, {0.0f, 1.0f, z - 1.0f});
        Touch(partner.gameObject(), survivor.gameObject());
    };
    mergeWith(2);
    // One second is long enough for the survivor to settle and be able to merge again, yet short
    // enough to continue the sound chain.
    Seconds(1.0f);
    mergeWith(4);
    Seconds(1.0f);
    mergeWith(8);
    Seconds(1.0f);
    mergeWith(16);
    Seconds(3.5f);
    mergeWith(32);
    EXPECT_EQ(survivor.Number(), 64);
    // The fourth merge stays on the third sound, as the chain has no higher step; the 3.5 second
    // pause then brings back the first.
    EXPECT_EQ(sounds, (std::vector<std::string>{"Sound/Merge1", "Sound/Merge2", "Sound/Merge3",
                                                "Sound/Merge3", "Sound/Merge1"}));
}

TEST_F(CubeTest, ASurvivorStaysMergingForThreeQuartersOfASecondAndLeavesNoTimer) {
    Cube& a = LyingCube(2, {0.0f, 1.0f, 1.0f});
    Cube& b = LyingCube(2, {0.0f, 1.0f, 2.0f});
    Touch(a.gameObject(), b.gameObject());
    Frames(40);  // 0.67 s
    EXPECT_TRUE(b.IsMerging());
    // A partner right in front of the survivor: its contact comes while b still settles.
    const Vector3 ahead = b.transform().localPosition() + Vector3{0.0f, 0.0f, 1.0f};
    // Laid one unit farther than b and with b's new number 4, so it is a valid partner and will be
    // the one to survive.
    const engine::Ref<Cube> late(&LyingCube(4, {ahead.x, 1.0f, ahead.z}));
    Touch(late->gameObject(), b.gameObject());
    EXPECT_EQ(b.Number(), 4) << "no merge while the survivor settles";
    // The pending merge may destroy b during the next frames, so from here on it is reached only
    // through a Ref.
    const engine::Ref<Cube> survivor(&b);
    Frames(10);
    // Fifty frames, about 0.83 s, have passed since the first merge. Both a settled survivor and
    // one already merged away are accepted here.
    EXPECT_FALSE(survivor && survivor->IsMerging());
    Frames(2);
    // The woken neighbour tests its persisting contact again (not only the floor's) and merges;
    // the farther cube of the two survives.
    EXPECT_FALSE(survivor);
    ASSERT_TRUE(late);
    EXPECT_EQ(late->Number(), 8);
    EXPECT_EQ(LiveCubes(), 1u);
    // The second merge started a settling time of its own, which must run out before the timers
    // are counted.
    Seconds(1.0f);
    EXPECT_EQ(Vyx::TimerManager::Instance().TimerCount(), 0u);
}

TEST_F(CubeTest, TwoLargestCubesVanishAndOpenTheMaximumCubeWindow) {
    Cube& a = LyingCube(524288, {0.0f, 1.0f, 1.0f});
    Cube& b = LyingCube(524288, {0.0f, 1.0f, 2.0f});
    const engine::Ref<Cube> aRef(&a);
    const engine::Ref<Cube> bRef(&b);
    Touch(a.gameObject(), b.gameObject());
    EXPECT_FALSE(aRef);
    EXPECT_FALSE(bRef);
    EXPECT_EQ(data->Score(), 1048576);
    EXPECT_EQ(maxCubeWindows, 1);
    EXPECT_TRUE(data->IsUnLockcubeMax1024k());
    EXPECT_TRUE(field->allCubeList().empty());
}

// The second case doubles 2^30, which does not fit in an int, and the third adds 1048576 to a
// score only 10 below the limit. Both scores must stop at the largest int.
TEST_F(CubeTest, MergesAtOrPastTheLargestCubeRemoveBothAndNeverWrap) {
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case {
        int number;
        int scoreBefore;
        int scoreAfter;
    };
    // A cube given a number past the largest (a debug tool, a bad table) takes the same way out.
    for (const Case& c : {Case{524288, 0, 1048576}, Case{1 << 30, 0, kMax},
                          Case{524288, kMax - 10, kMax}}) {
        SCOPED_TRACE(c.number);
        data->SetScore(c.scoreBefore);
        // Both counters start at their limit, so a single unchecked increment would already wrap.
        data->SetMergeCubeCount(kMax);
        data->SetMergeCubeTotalCount(kMax);
        const engine::Ref<Cube> a(&LyingCube(c.number, {0.0f, 1.0f, 1.0f}));
        const engine::Ref<Cube> b(&LyingCube(c.number, {0.0f, 1.0f, 2.0f}));
        // The window count runs on from case to case, so only its growth is compared.
        const int windowsBefore = maxCubeWindows;
        Touch(a->gameObject(), b->gameObject());
        EXPECT_FALSE(a);
        EXPECT_FALSE(b);
        EXPECT_EQ(maxCubeWindows, windowsBefore + 1);
        EXPECT_EQ(data->Score(), c.scoreAfter);
        EXPECT_EQ(data->MergeCubeCount(), kMax);
        EXPECT_EQ(data->MergeCubeTotalCount(), kMax);
        Frames(1);
        EXPECT_EQ(LiveCubes(), 0u);
    }
}

TEST_F(CubeTest, DifferentNumbersNeverMerge) {
    Cube& a = LyingCube(4, {0.0f, 1.0f, 1.0f});
    Cube& b = LyingCube(8, {0.0f, 1.0f, 2.0f});
    Touch(a.gameObject(), b.gameObject());
    for (int i = 0; i < 5; ++i) {
        // Waking allows just one test of a persisting contact, so both cubes are woken again every
        // round; otherwise the later rounds would prove nothing.
        a.SetIsWakeUp(true);
        b.SetIsWakeUp(true);
        Touch(a.gameObject(), b.gameObject(), engine::CollisionPhase::Stay);
        Frames(1);
    }
    EXPECT_EQ(a.Number(), 4);
    EXPECT_EQ(b.Number(), 8);
    EXPECT_EQ(data->Score(), 0);
}

TEST_F(CubeTest, AWokenCubeTestsAPersistingContactOnce) {
    Cube& a = LyingCube(4, {0.0f, 1.0f, 1.0f});
    Cube& b = LyingCube(4, {0.0f, 1.0f, 2.0f});
    Touch(a.gameObject(), b.gameObject(), engine::CollisionPhase::Stay);
    EXPECT_EQ(data->Score(), 0) << "a persisting contact alone is not tested";
    // The flag arms one test of the contact, and that test uses it up, as the last check shows.
    a.SetIsWakeUp(true);
    Touch(a.gameObject(), b.gameObject(), engine::CollisionPhase::Stay);
    EXPECT_EQ(data->Score(), 8);
    EXPECT_FALSE(a.isWakeUp());
}

TEST_F(CubeTest, MilestonesAskForTheirWindow) {
    struct Case {
        int reward;
        int number;
        bool asks;
    };
    const Case cases[] = {{1, 128, true},  {2, 128, false}, {2, 256, true}, {3, 128, false},
                          {3, 256, false}, {3, 512, true},  {1, 64, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.reward) + "/" + std::to_string(c.number));
        // The init-capture gives the hook its own copy of the reward, independent of the loop
        // variable.
        Vyx::PlayHooks::Get().reward128_256 = [reward = c.reward] { return reward; };
        // Both first-time flags are set again for each case, so a window asked for earlier cannot
        // silence a later one.
        data->SetIsFirstMerge128(true);
        data->SetIsFirstMerge256(true);
        milestones.clear();
        // Laying the cube is enough to raise the milestone; no merge is needed.
        LyingCube(c.number, Vector3::zero());
        EXPECT_EQ(milestones.size(), c.asks ? 1u : 0u);
    }
}

TEST_F(CubeTest, The2048MilestoneIsFirstOnlyOnce) {
    LyingCube(2048, Vector3::zero());
    LyingCube(2048, Vector3::zero());
    EXPECT_EQ(milestones, (std::vector<std::pair<int, bool>>{{2048, true}, {2048, false}}));
    data->SetIsGameOver(true);
    LyingCube(4096, Vector3::zero());
    // Set before the game-over flag is cleared, so that each of the two silencing conditions is
    // tested alone: 4096 under game over, 8192 under laying out.
    Vyx::CubeMgr::IsInit = true;
    data->SetIsGameOver(false);
    LyingCube(8192, Vector3::zero());
    EXPECT_EQ(milestones.size(), 2u) << "silent after the game is over and while laying out";
}

TEST_F(CubeTest, ALaunchedCubeTouchingAWallLandsAndHandsOutTheNext) {
    int completed = 0;
    Vyx::EventManager::AddListener(
        Vyx::EventKey::ShotCubeCompleted,
        Vyx::CallBackFunc(&completed, "count",
                          [&completed](const Vyx::EventData&) { ++completed; }));
    Cube& launched = HeldCube(4);
    field->ShotCube();
    // Between launch and landing no cube is held; the next one is handed out only by the landing.
    EXPECT_EQ(field->player(), nullptr);
    EXPECT_FLOAT_EQ(launched.Velocity().z, 23.0f);
    ASSERT_NE(launched.trail(), nullptr);
    EXPECT_TRUE(launched.trail()->activeSelf());

    // The contact is reported directly, so the cube need not fly to the wall. It must end control,
    // start the game-over check and hide the trail, all on this one touch.
    Touch(launched.gameObject(), *engine::GameObject::Find("WallLeft"));
    EXPECT_FALSE(launched.IsControlling());
    EXPECT_TRUE(launched.StartCheckGameOver());
    EXPECT_FALSE(launched.trail()->activeSelf());
    EXPECT_TRUE(launched.rubberEffect()->PlayRubber);
    EXPECT_EQ(completed, 1);
    ASSERT_NE(field->player(), nullptr);
    EXPECT_NE(field->player(), &launched);
    EXPECT_EQ(field->cubeList().size(), 1u);
}

TEST_F(CubeTest, AnUntaggedFloorIsNoLanding) {
    Cube& launched = HeldCube(4);
    field->ShotCube();
    // Control must continue after this contact, or the next cube would be handed out while this
    // one is still under way.
    Touch(launched.gameObject(), *engine::GameObject::Find("Floor"));
    EXPECT_TRUE(launched.IsControlling());
    EXPECT_EQ(field->player(), nullptr);
}

TEST_F(CubeTest, ALaunchedCubeMergesWithTheCubeItHits) {
    Cube& lying = LyingCube(4, {0.0f, 1.0f, 3.0f});
    Cube& launched = HeldCube(4);
    field->ShotCube();
    // Placed by hand just short of the lying cube, which is therefore the farther one and keeps
    // its place as survivor.
    launched.transform().SetLocalPosition({0.0f, 1.0f, 2.0f});
    Touch(launched.gameObject(), lying.gameObject());
    EXPECT_EQ(lying.Number(), 8);
    EXPECT_EQ(data->Score(), 8);
}

TEST_F(CubeTest, AContactEndDropsOnlyABackwardVelocity) {
    Cube& cube = LyingCube(4, {0.0f, 1.0f, 1.0f});
    Cube& other = LyingCube(8, {0.0f, 1.0f, 2.0f});
    cube.SetVelocity({1.0f, 2.0f, -3.0f});
    other.SetVelocity({0.0f, 0.0f, 3.0f});
    Touch(cube.gameObject(), other.gameObject(), engine::CollisionPhase::Exit);
    // Only the negative z is cleared; x and y stay, and so does the other cube's forward z of 3.
    EXPECT_EQ(cube.Velocity(), (Vector3{1.0f, 2.0f, 0.0f}));
    EXPECT_EQ(other.Velocity(), (Vector3{0.0f, 0.0f, 3.0f}));
}

TEST_F(CubeTest, AFormationDropBouncesToAThirdAndRestsOnItsPlace) {
    Cube& cube = LyingCube(2, {0.0f, 11.0f, 2.0f});
    const Vector3 target{0.0f, 1.0f, 2.0f};
    cube.SetKinematic(true);  // as a formation lays its cubes
    cube.Jump(target, 0.2f, 3);
    float firstBounceTop = 0.0f;
    for (int frame = 0; frame < 12; ++frame) {
        Frames(1);
        // The first frames are left out because the cube is still coming down from height 11
        // there, and that would hide the top of the bounce.
        if (frame >= 5 && frame < 12) {
            firstBounceTop = std::max(firstBounceTop, cube.transform().localPosition().y);
        }
    }
    // The drop is 10 high, from 11 to 1, so a third of it above the resting height is about 4.33.
    EXPECT_NEAR(firstBounceTop, 1.0f + 10.0f / 3.0f, 0.35f);
    Frames(20);
    // Compared exactly: the jump must end on the target itself, with no remainder left from the
    // bounces.
    EXPECT_EQ(cube.transform().localPosition(), target);
}

TEST_F(CubeTest, LabelsOfNumbers) {
    EXPECT_EQ(Cube::CubeNumber2Name(2), "2");
    EXPECT_EQ(Cube::CubeNumber2Name(8192), "8192");
    // From 16384 on, labels count in units of 1024: 16384 / 1024 = 16 and 524288 / 1024 = 512.
    EXPECT_EQ(Cube::CubeNumber2Name(16384), "16K");
    EXPECT_EQ(Cube::CubeNumber2Name(524288), "512K");
    EXPECT_EQ(Cube::CubeNumber2Name(3), "0");
    // The largest number has no label of its own here and gives "0", the same as a number that is
    // not a power of two.
    EXPECT_EQ(Cube::CubeNumber2Name(1048576), "0");
}

TEST_F(CubeTest, EveryNumberHasItsOwnMaterial) {
    std::vector<engine::Color> colors;
    for (int number = 2; number <= 1048576; number *= 2) {
        const auto material = Cube::GetCubeMaterial(number);
        ASSERT_NE(material, nullptr) << number;
        // The material of 1048576 is labelled "1M", so it needs its own case; the label function
        // would give "0".
        EXPECT_EQ(material->label, number == 1048576 ? "1M" : Cube::CubeNumber2Name(number));
        EXPECT_EQ(std::count(colors.begin(), colors.end(), material->color), 0) << number;
        colors.push_back(material->color);
    }
    Cube& cube = LyingCube(64, Vector3::zero());
    EXPECT_EQ(cube.meshRenderer()->sharedMaterial(), Cube::GetCubeMaterial(64));
}

}  // namespace
}  // namespace playtest
