/*
 * Checks that the cube palette has a uniquely named entry for each power of two from 2 to 1048576
 * and none for other numbers tried. The entries are then tested for legible digits and for faces
 * that differ visibly, using a colour conversion local to these tests. The contrast function is
 * held to known values, since the legibility check depends on it.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <string>

#include "game/play/CubePalette.h"

namespace Vyx {
namespace {

/// CIE L*a*b* of a screen colour, so "distinct" means distinct to the eye, not just in bits.
std::array<float, 3> Lab(const engine::Color& c) {
    // Screen channels are gamma-encoded, so they are made linear before the matrix below mixes
    // them; near black the curve is a straight line.
    const auto linear = [](float v) {
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    const float r = linear(c.r), g = linear(c.g), b = linear(c.b);
    // Dividing by the white point makes white come out as x = y = z = 1, hence L* 100 with a* and
    // b* near 0.
    const float x = (0.4124f * r + 0.3576f * g + 0.1805f * b) / 0.95047f;
    const float y = 0.2126f * r + 0.7152f * g + 0.0722f * b;
    const float z = (0.0193f * r + 0.1192f * g + 0.9505f * b) / 1.08883f;
    const auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116; };
    return {116.0f * f(y) - 16.0f, 500.0f * (f(x) - f(y)), 200.0f * (f(y) - f(z))};
}

TEST(CubePaletteTest, EveryNumberFromTwoToTheLargestMergeHasANamedEntry) {
    std::set<std::string> names;
    for (int number = 2; number <= 1048576; number *= 2) {
        const CubeColour* colour = CubePalette::Find(number);
        ASSERT_NE(colour, nullptr) << number;
        EXPECT_FALSE(colour->name.empty()) << number;
        names.emplace(colour->name);
    }
    // A repeated name would shrink the set, and an entry outside the twenty numbers visited would
    // make the palette larger than it.
    EXPECT_EQ(names.size(), CubePalette::All().size()) << "no name is used twice";
    EXPECT_EQ(CubePalette::Find(3), nullptr);
    EXPECT_EQ(CubePalette::Find(2097152), nullptr);
}

TEST(CubePaletteTest, DigitsStandOutFromTheirFace) {
    for (const CubeColour& colour : CubePalette::All()) {
        EXPECT_GE(CubePalette::Contrast(colour.face, colour.digits), 4.5f) << colour.name;
    }
}

TEST(CubePaletteTest, NoTwoFacesLookAlike) {
    // A colour difference of 12 in L*a*b* is plainly visible side by side.
    const auto all = CubePalette::All();
    for (std::size_t i = 0; i < all.size(); ++i) {
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            const auto a = Lab(all[i].face), b = Lab(all[j].face);
            const float distance =
                std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
            EXPECT_GT(distance, 12.0f) << all[i].name << " and " << all[j].name;
        }
    }
}

TEST(CubePaletteTest, ContrastFollowsTheScreenFormula) {
    const engine::Color white{1, 1, 1, 1}, black{0, 0, 0, 1}, grey{0.5f, 0.5f, 0.5f, 1};
    EXPECT_NEAR(CubePalette::Contrast(white, black), 21.0f, 0.01f);
    EXPECT_NEAR(CubePalette::Contrast(black, white), 21.0f, 0.01f);
    EXPECT_NEAR(CubePalette::Contrast(grey, grey), 1.0f, 1e-6f);
    // Mid grey 0.5 is about 0.214 in linear light, so the ratio is 1.05 / 0.264, about 3.98, not
    // the 2 that raw channel values suggest.
    EXPECT_NEAR(CubePalette::Contrast(white, grey), 3.98f, 0.02f);
}

}  // namespace
}  // namespace Vyx
