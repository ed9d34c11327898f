/*
 * Plays shots on the built lane frame by frame and judges the outcome by where cubes end up, how
 * fast they move and what the score says. A test places lying cubes or launches a held one, lets
 * frames pass, then reads the field and the game data. Launch holds, shifts and shoots a cube in
 * that order, so 12 frames go by before a shot leaves. Time must pass between two launches in one
 * lane, or the second cube meets the first in flight.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "game/play/PlayTuning.h"
#include "tests/play/PlayFixture.h"

namespace playtest {
namespace {

using engine::Vector3;
using Vyx::Cube;
using Vyx::CubeMgr;
namespace T = Vyx::PlayTuning;

// Headless play on the real lane and bodies; the engine reseeds its random numbers per test.
class LaneFeelTest : public PlayFixture {
protected:
    /// Launches the held cube from lane position x.
    Cube& Launch(float x, int number) {
        Cube& cube = HeldCube(number);
        // MoveX is given an offset, not a target: a cube held at 0.5 that should start from -1 is
        // moved by -1.5.
        field->MoveX(x - cube.transform().localPosition().x);
        field->ShotCube();
        return cube;
    }

    /// Inside the walls and on or above the floor, with a little room for contact slop.
    static bool WithinLane(const Vector3& p) {
        // Positions are cube centres, so the walls are drawn in and the floor raised by half a
        // cube. The near end and the height have no bound here.
        constexpr float kSlop = 0.05f;
        const float half = T::kCubeSize * 0.5f;
        return std::abs(p.x) <= T::kWallInnerX - half + kSlop &&
               p.z <= T::kFarWallInnerZ - half + kSlop && p.y >= T::kFloorTop + half - kSlop;
    }
};

TEST_F(LaneFeelTest, ALaunchedCubeRunsDownTheLaneAndRestsWithinTheWalls) {
    for (const float x : {-T::kLimitDistance, 0.0f, T::kLimitDistance}) {
        SCOPED_TRACE(x);
        // The Ref turns empty when the cube is destroyed, which the loop tests before it reads the
        // transform.
        const engine::Ref<Cube> cube(&Launch(x, 2));
        float farthest = -10.0f;
        for (int frame = 0; frame < 240; ++frame) {
            Frames(1);
            ASSERT_TRUE(cube);
            const Vector3 p = cube->transform().localPosition();
            ASSERT_TRUE(WithinLane(p)) << p.x << " " << p.y << " " << p.z << " at " << frame;
            farthest = std::max(farthest, p.z);
        }
        EXPECT_GT(farthest, T::kFarWallInnerZ - 1.0f) << "it reaches the far wall";
        EXPECT_FALSE(cube->IsControlling()) << "it landed";
        EXPECT_LT(cube->Velocity().magnitude(), 0.05f) << "and came to rest";
        EXPECT_FALSE(data->IsGameOver());
        // Each pass launches a 2, so a cube left from the pass before could merge with the next
        // one or stop it short of the far wall.
        field->Clear();
        Frames(1);
    }
}

TEST_F(LaneFeelTest, TwoEqualCubesLaunchedIntoEachOtherMerge) {
    Launch(0.0f, 8);
    // The first 8 gets time to come to rest before the second follows on the same x.
    Seconds(3.0f);
    Launch(0.0f, 8);
    Seconds(3.0f);
    // A merge scores the number it makes: 8 and 8 give 16.
    EXPECT_EQ(data->Score(), 16);
    ASSERT_EQ(LiveCubes(), 2u);  // the merged 16 and the next held cube
    const Cube* merged = field->cubeList().front().Get();
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->Number(), 16);
    EXPECT_TRUE(WithinLane(merged->transform().localPosition()));
    EXPECT_FALSE(merged->IsMerging());
}

TEST_F(LaneFeelTest, TheHopAfterAMergeLandsNearAPartner) {
    // Difficulty 1: a merged cube always looks for a partner.
    Vyx::PlayHooks::Get().gameDifficulty = [] { return 1; };
    const Vector3 partnerPlace{1.2f, 1.0f, 3.0f};
    const engine::Ref<Cube> partner(&LyingCube(16, partnerPlace));
    LyingCube(8, {-1.0f, 1.0f, 3.5f});
    Seconds(1.5f);
    Launch(-1.0f, 8);
    // Stays at 100 if no second 16 is seen. The 8s meet near x -1, about 2.2 from the partner at
    // 1.2, so a distance under 1.6 needs a hop towards it. Otherwise the score must show both
    // merges, 16 + 32 = 48.
    float nearest = 100.0f;
    for (int frame = 0; frame < 180 && partner; ++frame) {
        Frames(1);
        for (const auto& ref : field->cubeList()) {
            if (ref && ref != partner && ref->Number() == 16) {
                nearest =
                    std::min(nearest, Vector3::Distance(ref->transform().localPosition(),
                                                        partner->transform().localPosition()));
            }
        }
    }
    // Either it lands next to its partner, or it reached it and the two merged on.
    EXPECT_TRUE(nearest < 1.6f || data->Score() >= 16 + 32) << nearest;
}

TEST_F(LaneFeelTest, AStackSettlesAndSleeps) {
    // Two layers of different numbers on the formation grid.
    int number = 2;
    for (int layer = 0; layer < 2; ++layer) {
        for (int i = 0; i < 3; ++i) {
            // Gives 2, 4, 8 below and 16, 32, 64 above at x -1.04, 0 and 1.04. No number repeats,
            // so nothing can merge while the stack settles.
            LyingCube(number, {-1.04f + 1.04f * static_cast<float>(i), 1.0f + layer * 1.0f, 3.0f});
            number *= 2;
        }
    }
    Seconds(3.0f);
    for (const auto& ref : field->cubeList()) {
        ASSERT_TRUE(ref);
        EXPECT_TRUE(ref->Rigidbody()->IsSleeping()) << ref->Number();
        EXPECT_NEAR(ref->transform().localPosition().z, 3.0f, 0.1f);
        EXPECT_TRUE(WithinLane(ref->transform().localPosition()));
    }
    EXPECT_EQ(LiveCubes(), 6u);
}

TEST_F(LaneFeelTest, AFormationDropsLayerByLayerAndStaysFrozenUntilTheFirstShot) {
    field->Restart(1);
    // Restart lays the formation over several frames, so the list is complete only when the flag
    // drops.
    while (CubeMgr::IsCreatingCubeMatrix) {
        Frames(1);
    }
    Seconds(1.0f);
    std::vector<Vector3> laid;
    for (const auto& ref : field->cubeList()) {
        ASSERT_TRUE(ref);
        laid.push_back(ref->transform().localPosition());
        EXPECT_TRUE(ref->Rigidbody()->isKinematic());
    }
    ASSERT_FALSE(laid.empty());
    // Heights less than 0.5 apart count as one layer, in any order. A cube at 1.0 listed after one
    // at 2.0 fails, since 1.0 < 1.5.
    EXPECT_TRUE(std::is_sorted(laid.begin(), laid.end(), [](const Vector3& a, const Vector3& b) {
        return a.y < b.y - 0.5f;
    })) << "lower layers first";
    Seconds(2.0f);
    for (size_t i = 0; i < laid.size(); ++i) {
        // Exact equality holds because kinematic bodies are not moved by gravity or contacts.
        EXPECT_EQ(field->cubeList()[i]->transform().localPosition(), laid[i]) << "frozen";
    }
    EXPECT_TRUE(CubeMgr::IsFirstShotCube);
    Launch(0.0f, 2);
    Seconds(1.0f);
    EXPECT_FALSE(CubeMgr::IsFirstShotCube);
    for (const auto& ref : field->cubeList()) {
        if (ref) {
            EXPECT_FALSE(ref->Rigidbody()->isKinematic()) << "released by the first hit";
        }
    }
}

TEST_F(LaneFeelTest, TheGameEndsOnlyOnceRestingCubesFillTheLane) {
    // Numbers far apart so that the lane fills instead of merging away.
    const float lanes[] = {-1.5f, -0.5f, 0.5f, 1.5f};
    int shots = 0;
    int number = 2;
    while (!data->IsGameOver() && shots < 80) {
        Launch(lanes[shots % 4], number);
        // The 19 numbers from 2 to 524288 run against 4 lanes, so a number returns in another
        // lane: shot 0 and shot 19 are both 2, in lanes 0 and 3.
        number = number >= 524288 ? 2 : number * 2;
        ++shots;
        for (int frame = 0; frame < 120 && !data->IsGameOver(); ++frame) {
            Frames(1);
        }
    }
    ASSERT_TRUE(data->IsGameOver());
    EXPECT_EQ(gameOverWindows, 1);
    EXPECT_GT(shots, 12) << "a single row of cubes does not end it";
    float nearest = 100.0f;
    for (const auto& ref : field->cubeList()) {
        // Leaves out a cube still held or in flight, so the limit is judged by landed ones.
        if (ref && !ref->IsControlling()) {
            nearest = std::min(nearest, ref->transform().localPosition().z);
        }
    }
    EXPECT_LT(nearest, T::kGameOverZ);
}

}  // namespace
}  // namespace playtest
