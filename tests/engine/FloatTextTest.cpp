#include "engine/FloatText.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(FloatText, WritesShortestRoundTripWithPointOrExponent) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {1.0f, "1.0"},   {0.0f, "0.0"},    {-4.5f, "-4.5"},         {0.1f, "0.1"},
        {5.29f, "5.29"}, {1e20f, "1e+20"}, {123456.0f, "123456.0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::FormatFloat(c.value), c.text);
    }
}

TEST(FloatText, ReadsBackToTheSameFloat) {
    for (float value : {0.3f, 1.0f / 3.0f, -1.7f, 3.14159f, 1e-7f, 16777217.0f}) {
        const std::string text = engine::FormatFloat(value);
        EXPECT_EQ(std::strtof(text.c_str(), nullptr), value) << text;
    }
}

}  // namespace
