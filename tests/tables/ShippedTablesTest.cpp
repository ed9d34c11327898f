/*
 * Checks the shipped tables for rules that reading them does not prove. Each formation's cube
 * codes are decoded into layer, position and exponent, then tested for range, overlap and support
 * from below. The text ids used by windows and tips must lead to a row filled in both languages,
 * and the tips must match the doubling milestones one to one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tables/CubeMatrixSettings.h"
#include "tables/CubeTipSettings.h"
#include "tables/CubeTipsSettings.h"
#include "tables/LocalizationSettings.h"

namespace {

using namespace AppSettings;

// Formation cubes are unit cubes; their centres stay within the held item's sideways range,
// so their faces stay clear of the walls.
constexpr float kLaneHalfWidth = 1.7f;
constexpr float kNearestZ = 0.5f;
constexpr float kFarthestZ = 5.29f;

struct FormationCube {
    int layer;
    float x;
    float z;
    int exponent;  // 0: the wildcard
};

// Reads the decimal digits as layer, two for z, two for x and two for the exponent. For example
// 1202003 gives layer 1, z 5.29 - 20 * 0.104 = 3.21, x 20 * 0.104 - 2.02 = 0.06 and exponent 3.
// The integer divisions must come before the float factor, since they drop the lower digits.
FormationCube Decode(int code) {
    return FormationCube{code / 1000000, (code % 10000) / 100 * 0.104f - 2.02f,
                         5.29f - (code % 1000000) / 10000 * 0.104f, code % 100};
}

// The comparisons are strict, so cubes exactly 1 apart, face to face, do not count as overlapping.
bool Overlap(const FormationCube& a, const FormationCube& b) {
    return a.layer == b.layer && std::abs(a.x - b.x) < 1.0f && std::abs(a.z - b.z) < 1.0f;
}

// With both offsets below half a cube, the upper centre lies over the lower cube's top face.
bool RestsOn(const FormationCube& upper, const FormationCube& lower) {
    return lower.layer == upper.layer - 1 && std::abs(upper.x - lower.x) < 0.5f &&
           std::abs(upper.z - lower.z) < 0.5f;
}

// n & (n - 1) clears the lowest set bit, so only powers of two leave 0: 8 & 7 is 0, 6 & 5 is 4.
// The first test also turns away 1.
bool IsPowerOfTwo(int n) {
    return n >= 2 && (n & (n - 1)) == 0;
}

TEST(ShippedTablesTest, FormationsLieOnTheLaneWithoutOverlapsAndOpenWithFiveNumbers) {
    std::map<int, int> rowsOfType;
    for (const CubeMatrixSetting& row : CubeMatrixSettings::GetAll()) {
        SCOPED_TRACE("formation " + std::to_string(row.id));
        ++rowsOfType[row.type];
        std::vector<FormationCube> cubes;
        for (const int code : row.matrix) {
            cubes.push_back(Decode(code));
        }
        bool hasWildcard = false;
        for (size_t i = 0; i < cubes.size(); ++i) {
            const FormationCube& cube = cubes[i];
            SCOPED_TRACE("cube code " + std::to_string(row.matrix[i]));
            EXPECT_GE(cube.layer, 1);
            EXPECT_LE(cube.layer, 3);
            EXPECT_LE(std::abs(cube.x), kLaneHalfWidth);
            EXPECT_GE(cube.z, kNearestZ);
            EXPECT_LE(cube.z, kFarthestZ + 1e-4f);
            // 2 to the 19th is 524288, the last milestone in the tip test below.
            EXPECT_LE(cube.exponent, 19) << "beyond the largest cube";
            hasWildcard = hasWildcard || cube.exponent == 0;
            bool supported = cube.layer == 1;
            // Runs over the whole row because a supporting cube may be listed after the one it
            // carries. The overlap test has to skip the cube itself; RestsOn needs no such guard,
            // as it asks for different layers.
            for (size_t j = 0; j < cubes.size(); ++j) {
                EXPECT_FALSE(j != i && Overlap(cube, cubes[j])) << "overlaps " << row.matrix[j];
                supported = supported || RestsOn(cube, cubes[j]);
            }
            EXPECT_TRUE(supported) << "hangs in the air";
        }
        EXPECT_EQ(hasWildcard, row.type == 2) << "wildcards belong to the start-game formations";
        ASSERT_GE(row.number.size(), 5u);
        for (const int number : row.number) {
            EXPECT_TRUE(IsPowerOfTwo(number)) << number;
        }
    }
    EXPECT_GE(rowsOfType[1], 6);
    EXPECT_GE(rowsOfType[2], 3);
}

void ExpectTextInBothLanguages(int id) {
    const LocalizationSetting* row = LocalizationSettings::Get(id);
    // A fatal check leaves only this helper, before row is dereferenced; the caller's loop goes on
    // with the next id.
    ASSERT_NE(row, nullptr) << "text " << id;
    EXPECT_FALSE(row->ENG.empty()) << "text " << id;
    EXPECT_FALSE(row->CN.empty()) << "text " << id;
}

TEST(ShippedTablesTest, EveryTextTheWindowsNameExistsInEnglishAndChinese) {
    for (const int id : {1, 2, 3, 4, 24, 25, 33, 40, 41, 42, 43}) {
        ExpectTextInBothLanguages(id);
    }
    for (const int id : {25, 33}) {
        EXPECT_NE(LocalizationSettings::Get(id)->ENG.find("{0}"), std::string::npos);
        EXPECT_NE(LocalizationSettings::Get(id)->CN.find("{0}"), std::string::npos);
    }
}

TEST(ShippedTablesTest, EveryMilestoneHasOneTipWithTextInBothLanguages) {
    std::set<int> milestones;
    for (int n = 128; n <= 524288; n *= 2) {
        milestones.insert(n);
    }
    std::set<int> tipped;
    for (const CubeTipSetting& row : CubeTipSettings::GetAll()) {
        EXPECT_EQ(milestones.count(row.Number), 1u) << "tip for a number without a window";
        EXPECT_TRUE(tipped.insert(row.Number).second) << "second tip for " << row.Number;
        ExpectTextInBothLanguages(std::stoi(row.Tips.data));
    }
    // The loop above catches surplus and repeated tips; this comparison catches milestones that
    // have none.
    EXPECT_EQ(tipped, milestones);
    for (const CubeTipsSetting& row : CubeTipsSettings::GetAll()) {
        ExpectTextInBothLanguages(std::stoi(row.Tips.data));
    }
}

}  // namespace
