/*
 * Checks how formation tables become cubes, how the next number to shoot is chosen, and how
 * physics values depend on difficulty. A cell code is decoded into layer, place and number; a
 * formation type picks its next table row, whose cells fill the lane and whose opening numbers
 * feed the first shots. Later draws depend on the shot count and on the previous number, so the
 * tests set the count before drawing and the order of calls matters.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "engine/Random.h"
#include "game/play/PhysicsMgr.h"
#include "tests/play/PlayFixture.h"

namespace playtest {
namespace {

using Vyx::GameCfg;

class GameCfgTest : public PlayFixture {};

TEST_F(GameCfgTest, ACellCodeGivesLayerPlaceAndNumber) {
    // The code is 2031504, read in decimal groups as 2, 03, 15 and 04: the layer, two place fields
    // and an exponent, so the number is 2^4 = 16.
    const auto [layer, record] = GameCfg::DecodeCell(2 * 1000000 + 3 * 10000 + 15 * 100 + 4);
    EXPECT_EQ(layer, 2);
    EXPECT_EQ(record.num, 16);
    EXPECT_NEAR(record.pos.x, -0.46f, 1e-5f);
    EXPECT_NEAR(record.pos.y, 2.04f, 1e-5f);
    EXPECT_NEAR(record.pos.z, 4.978f, 1e-5f);
}

TEST_F(GameCfgTest, AWildcardIsHalfTheLargestNumberEverMade) {
    // Half of 1 would be no valid cube, so 2 is the least. At the top, 1048576 gives 262144 and
    // not its half, 524288.
    const std::pair<int, int> cases[] = {{1, 2}, {4, 2}, {2048, 1024}, {1048576, 262144}};
    for (const auto& [largest, expected] : cases) {
        data->SetUnLockCubeNumber(largest);
        // A code with exponent 00 is the wildcard, so its number comes from the stored largest
        // number.
        EXPECT_EQ(GameCfg::DecodeCell(1000000).second.num, expected) << largest;
    }
}

TEST_F(GameCfgTest, RowsOfATypeAreUsedInTurnAndTypesKeepTheirOwnPosition) {
    GameCfg::InitCubeMatrixData();
    std::vector<int> normal;
    for (int game = 0; game < 8; ++game) {
        normal.push_back(GameCfg::UpdateMatrixTypeAndIndex(1));
    }
    // Type 1 has seven rows, so the eighth game is back at row 0.
    EXPECT_EQ(normal, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 0}));
    EXPECT_EQ(GameCfg::UpdateMatrixTypeAndIndex(2), 0);
    EXPECT_EQ(GameCfg::UpdateMatrixTypeAndIndex(2), 1);
    EXPECT_EQ(GameCfg::UpdateMatrixTypeAndIndex(1), 1) << "type 2 left the type-1 position alone";
}

TEST_F(GameCfgTest, TheFormationComesByLayerInFirstOccurrenceOrder) {
    const auto layers = GameCfg::GetCubeMatrix(1);
    const auto* row = AppSettings::CubeMatrixSettings::Get(1);
    ASSERT_NE(row, nullptr);
    size_t cubes = 0;
    std::vector<int> order;
    for (const auto& [layer, records] : layers) {
        order.push_back(layer);
        cubes += records.size();
    }
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    // Grouping by layer must neither drop nor double a cell of the row.
    EXPECT_EQ(cubes, row->matrix.size());
    EXPECT_EQ(layers[0].second[0], GameCfg::DecodeCell(row->matrix[0]).second);
}

TEST_F(GameCfgTest, AnUnknownFormationTypeGivesAnEmptyLane) {
    EXPECT_TRUE(GameCfg::GetCubeMatrix(9).empty());
    data->SetShotCubeCount(0);
    // With no row chosen, even shot 0 must skip the opening numbers and fall through to the
    // alternation.
    EXPECT_EQ(GameCfg::GetCubeNumber(), 2) << "no opening numbers: 2 and 4 in turn";
}

TEST_F(GameCfgTest, TheOpeningNumbersComeFromTheRowThenTwoAndFourAlternate) {
    GameCfg::GetCubeMatrix(1);
    const auto* row = AppSettings::CubeMatrixSettings::Get(1);
    ASSERT_NE(row, nullptr);
    std::vector<int> handed;
    for (int shot = 0; shot < 8; ++shot) {
        data->SetShotCubeCount(shot);
        handed.push_back(GameCfg::GetCubeNumber());
    }
    const std::vector<int> opening(row->number.begin(), row->number.begin() + 5);
    EXPECT_EQ(std::vector<int>(handed.begin(), handed.begin() + 5), opening);
    // The alternation starts with whichever number does not repeat the last opening one: after a 2
    // comes 4, otherwise 2.
    const int first = opening[4] == 2 ? 4 : 2;
    EXPECT_EQ(handed[5], first);
    EXPECT_EQ(handed[6], first == 2 ? 4 : 2);
    EXPECT_EQ(handed[7], first);
}

TEST_F(GameCfgTest, CountersAtTheirLimitsNeitherIndexOutOfTheTableNorWrap) {
    GameCfg::InitCubeMatrixData();
    data->SetCurMatrixType(1);
    // Stepping on from the largest int would overflow, so the position must return to row 0
    // without that addition wrapping.
    data->SetCurNormalMatrixIndex(std::numeric_limits<int>::max());
    EXPECT_EQ(GameCfg::UpdateMatrixTypeAndIndex(1), 0);
    // Load never lets a negative count through; the draw stands on its own all the same.
    data->SetShotCubeCount(-1);
    for (int i = 0; i < 3; ++i) {
        const int number = GameCfg::GetCubeNumber();
        EXPECT_TRUE(number == 2 || number == 4) << number;
    }
    // A table cell never makes more than the largest cube.
    EXPECT_EQ(GameCfg::DecodeCell(1000000 + 30).second.num, 524288);
    // No int can be shifted by 99 bits, so the limit has to hold for the exponent and not just for
    // the finished number.
    EXPECT_EQ(GameCfg::DecodeCell(1000000 + 99).second.num, 524288);
}

TEST_F(GameCfgTest, TheDrawNeverRepeatsAndWidensAtFifty) {
    // A fixed seed makes the draws the same on every run.
    engine::Random::Seed(7);
    data->SetShotCubeCount(20);
    std::set<int> early;
    int previous = GameCfg::GetCubeNumber();
    for (int i = 0; i < 400; ++i) {
        // The count moves through 20 to 49, the last value before the wider range begins.
        data->SetShotCubeCount(20 + i % 30);
        const int number = GameCfg::GetCubeNumber();
        EXPECT_NE(number, previous);
        early.insert(number);
        previous = number;
    }
    EXPECT_EQ(early, (std::set<int>{2, 4, 8, 16}));
    std::set<int> late;
    data->SetShotCubeCount(50);
    for (int i = 0; i < 400; ++i) {
        const int number = GameCfg::GetCubeNumber();
        // On the first pass, previous still comes from the narrower range, so the no-repeat rule
        // is checked across the change at fifty too.
        EXPECT_NE(number, previous);
        late.insert(number);
        previous = number;
    }
    EXPECT_EQ(late, (std::set<int>{2, 4, 8, 16, 32, 64}));
}

TEST_F(GameCfgTest, PhysicsValuesFollowTheDifficulty) {
    int degree = 1;
    // The hook reads degree by reference, so assigning to it below changes the difficulty at once.
    Vyx::PlayHooks::Get().gameDifficulty = [&degree] { return degree; };
    std::set<float> easyBacks;
    for (int i = 0; i < 20; ++i) {
        easyBacks.insert(Vyx::PhysicsMgr::BackVelocity());
        EXPECT_TRUE(Vyx::PhysicsMgr::CanFindSameCube());
    }
    // On level 1 the value is fixed, so twenty calls leave a single element; on level 3 it varies
    // within a range and the set must grow past one.
    EXPECT_EQ(easyBacks, std::set<float>{2.0f});
    EXPECT_FLOAT_EQ(Vyx::PhysicsMgr::AngularVelocity(), 500.0f);
    degree = 3;
    std::set<float> hardBacks;
    for (int i = 0; i < 20; ++i) {
        const float back = Vyx::PhysicsMgr::BackVelocity();
        EXPECT_GE(back, 0.3f);
        EXPECT_LE(back, 0.8f);
        hardBacks.insert(back);
    }
    EXPECT_GT(hardBacks.size(), 1u);
    EXPECT_FLOAT_EQ(Vyx::PhysicsMgr::UpVelocity(), 6.5f);
    degree = 7;
    EXPECT_FLOAT_EQ(Vyx::PhysicsMgr::UpVelocity(), 7.0f) << "an unknown level plays as level 2";
}

}  // namespace
}  // namespace playtest
