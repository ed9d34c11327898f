/*
 * Checks which stored cubes come back to the lane and what the log says about the others. The
 * plain tests hand lists straight to StoredField::Restorable and need neither lane nor frames; the
 * last test goes through the game data and lets Init fill a real field. Kept cubes stay in stored
 * order, and where two overlap the earlier one wins.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Log.h"
#include "game/play/PlayTuning.h"
#include "game/play/StoredField.h"
#include "tests/play/PlayFixture.h"

namespace playtest {
namespace {

using engine::LogLevel;
using Vyx::CubeMatrix;
using Vyx::StoredField;
namespace T = Vyx::PlayTuning;

CubeMatrix At(float x, float y, float z) {
    return CubeMatrix(8, x, y, z, 0.0f, 0.0f, 180.0f);
}

TEST(StoredFieldTest, CubesOutsideTheLaneOrOnAnotherStayOffItNamedWithTheirReason) {
    struct Case {
        CubeMatrix cube;
        const char* warning;
    };
    // The first five each break one bound: side, far end, near end, floor and height. The sixth is
    // inside the lane but only 0.1 off the first cube on each axis.
    const std::vector<Case> refused = {
        {At(3.0f, 1.0f, 0.0f),
         "CubeMgr: stored cube 1 (8 at 3.00, 1.00, 0.00) lies outside the lane; not restored"},
        {At(0.0f, 1.0f, 7.0f),
         "CubeMgr: stored cube 1 (8 at 0.00, 1.00, 7.00) lies outside the lane; not restored"},
        {At(0.0f, 1.0f, -7.0f),
         "CubeMgr: stored cube 1 (8 at 0.00, 1.00, -7.00) lies outside the lane; not restored"},
        {At(0.0f, 0.2f, 0.0f),
         "CubeMgr: stored cube 1 (8 at 0.00, 0.20, 0.00) lies outside the lane; not restored"},
        {At(0.0f, 50.0f, 0.0f),
         "CubeMgr: stored cube 1 (8 at 0.00, 50.00, 0.00) lies outside the lane; not restored"},
        {At(1.1f, 1.1f, 2.1f),
         "CubeMgr: stored cube 1 (8 at 1.10, 1.10, 2.10) lies where another cube lies; not restored"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.warning);
        engine::LogCapture log;
        // The refused cube stands in the middle, hence index 1 in the warnings, and the third
        // shows that a refusal does not end the pass.
        const std::vector<CubeMatrix> kept =
            StoredField::Restorable({At(1.0f, 1.0f, 2.0f), c.cube, At(-1.0f, 1.0f, 2.0f)});
        ASSERT_EQ(kept.size(), 2u);
        EXPECT_EQ(kept[0], At(1.0f, 1.0f, 2.0f));
        EXPECT_EQ(kept[1], At(-1.0f, 1.0f, 2.0f));
        EXPECT_TRUE(log.Has(LogLevel::Warning, c.warning))
            << (log.Lines().empty() ? "(no line)" : log.Lines()[0].text);
    }
    // Cubes resting face to face, and a leaping one above the walls, are all put back.
    EXPECT_EQ(StoredField::Restorable({At(0.0f, 1.0f, 0.0f), At(1.0f, 1.0f, 0.0f),
                                       At(0.0f, 2.0f, 0.0f), At(0.0f, 5.5f, 3.0f)})
                  .size(),
              4u);
}

TEST(StoredFieldTest, NoMoreThanTheLaneHoldsAndTheRestAreCountedNotListed) {
    std::vector<CubeMatrix> stored;
    for (int i = 0; i < 100000; ++i) {
        const int place = i % 264;  // 4 across, 11 deep, 6 high: places repeat
        // Place 143 gives column 3, layer 3 and row 2, so (1.56, 4.12, -3.72). The first 144
        // places are all different, so the capacity ends the list before any place repeats.
        stored.push_back(At(-1.56f + 1.04f * static_cast<float>(place % 4),
                            1.0f + 1.04f * static_cast<float>(place / 44),
                            -5.8f + 1.04f * static_cast<float>(place / 4 % 11)));
    }
    engine::LogCapture log;
    const std::vector<CubeMatrix> kept = StoredField::Restorable(stored);
    ASSERT_EQ(kept.size(), T::kFieldCapacity);
    EXPECT_EQ(T::kFieldCapacity, 144u);
    EXPECT_EQ(kept.back(), stored[143]);
    EXPECT_TRUE(log.Has(LogLevel::Warning,
                        "CubeMgr: stored cubes 144 to 99999 not restored: the lane holds 144 cubes"));
    // The 99856 cubes beyond the capacity share a single line.
    EXPECT_EQ(log.Lines().size(), 1u);

    // Many misplaced ones: a few named, then one count.
    std::vector<CubeMatrix> outside(50, At(9.0f, 1.0f, 0.0f));
    outside.push_back(At(0.0f, 1.0f, 0.0f));
    log.Clear();
    EXPECT_EQ(StoredField::Restorable(outside).size(), 1u);
    // Five refusals are named and the sixth line is the count, however many more follow.
    EXPECT_EQ(log.Count(LogLevel::Warning), 6u);
    EXPECT_TRUE(log.Has(LogLevel::Warning,
                        "CubeMgr: 50 stored cubes in all lay outside the lane or on another cube"));
}

class StoredFieldRestoreTest : public PlayFixture {};

TEST_F(StoredFieldRestoreTest, ARestoreOfThousandsPutsBackWhatTheLaneHoldsAndSavesThat) {
    std::vector<CubeMatrix> stored;
    for (int i = 0; i < 2000; ++i) {
        const int place = i % 264;
        // Neighbours in every direction differ, so nothing merges while the field settles.
        const int number = 2 << ((place % 4 + place / 4 % 11 + place / 44) % 18);
        stored.emplace_back(number, -1.56f + 1.04f * static_cast<float>(place % 4),
                            1.0f + 1.04f * static_cast<float>(place / 44),
                            -5.8f + 1.04f * static_cast<float>(place / 4 % 11), 0.0f, 0.0f,
                            180.0f);
    }
    // Must come before Init, which rebuilds the field from this data.
    data->SetCubeMatrixData(stored);
    field->Init();
    ASSERT_EQ(field->cubeList().size(), T::kFieldCapacity);
    for (size_t i = 0; i < T::kFieldCapacity; ++i) {
        // No frame has run since Init, so the places still match exactly and in stored order.
        EXPECT_EQ(field->cubeList()[i]->transform().localPosition(), stored[i].pos) << i;
    }
    Frames(2);
    field->SaveCubeData();
    // Saving writes what lies on the field, so the 2000 stored entries shrink to 144.
    EXPECT_EQ(data->CubeMatrixData().size(), T::kFieldCapacity);
}

}  // namespace
}  // namespace playtest
