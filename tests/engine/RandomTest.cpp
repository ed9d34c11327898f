/*
 * Pins down the engine's random numbers: one seed repeats a mixed run of draws, a known seed gives
 * known values, and ranges keep to their bounds. The generator is shared state, so each test seeds
 * it before drawing.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/Random.h"

namespace {

TEST(RandomTest, SameSeedSameSequence) {
    auto draw = [] {
        std::vector<float> v;
        for (int i = 0; i < 200; ++i) {
            v.push_back(static_cast<float>(engine::Random::Range(0, 7)));
            v.push_back(engine::Random::Range(-1.5f, 2.5f));
            v.push_back(engine::Random::Value());
        }
        return v;
    };
    engine::Random::Seed(42);
    const auto first = draw();
    engine::Random::Seed(42);
    EXPECT_EQ(draw(), first);
    engine::Random::Seed(43);
    EXPECT_NE(draw(), first);
}

TEST(RandomTest, FixedSeedGivesTheSameValuesOnEveryPlatform) {
    // mt19937's sequence is fixed by the standard; the mapping is ours.
    engine::Random::Seed(5489);
    EXPECT_EQ(engine::Random::NextUInt(), 3499211612u);
    engine::Random::Seed(5489);
    // 3499211612 % 10 = 2, then the second draw 581869302 % 10 = 2.
    EXPECT_EQ(engine::Random::Range(0, 10), 2);
    EXPECT_EQ(engine::Random::Range(0, 10), 2);
    engine::Random::Seed(5489);
    // The top 24 bits, here 13668795, fit a float exactly; divided by 2^24 - 1 they give about
    // 0.8147, and the largest draw gives exactly 1.
    EXPECT_FLOAT_EQ(engine::Random::Value(), static_cast<float>(3499211612u >> 8) / 16777215.0f);
}

TEST(RandomTest, RangesStayInsideTheirBounds) {
    engine::Random::Seed(7);
    std::array<int, 5> hits{};
    for (int i = 0; i < 5000; ++i) {
        const int v = engine::Random::Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        // Shifts -2..2 to the indexes 0..4.
        ++hits[static_cast<std::size_t>(v + 2)];
        // Unlike the integer form, the float form may return its upper bound.
        const float f = engine::Random::Range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
    }
    for (int h : hits) {
        EXPECT_GT(h, 850);  // about 1000 each
    }
    // An empty or reversed range answers its first bound.
    EXPECT_EQ(engine::Random::Range(5, 5), 5);
    EXPECT_EQ(engine::Random::Range(5, 1), 5);
}

}  // namespace
