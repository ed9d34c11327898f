/*
 * Checks two ways of turning floating-point values into text. FormatFloat is held to fixed
 * examples and to reading back the same float, while PrintfFloatToChars is compared with a plain
 * search for the fewest digits that read back.
 */
#include "engine/FloatText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "engine/portable/FloatChars.h"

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
    // 16777217 is 2^24 + 1, which a float cannot hold, so the value under test is really 16777216.
    for (float value : {0.3f, 1.0f / 3.0f, -1.7f, 3.14159f, 1e-7f, 16777217.0f}) {
        const std::string text = engine::FormatFloat(value);
        EXPECT_EQ(std::strtof(text.c_str(), nullptr), value) << text;
    }
}

// The printf form the browser build uses, one digit count after another: the fewest that read
// back are the shortest form.
template <class Real>
std::string FewestDigitsReadingBack(Real value) {
    // 9 significant digits identify every finite float and 17 every finite double, so the loop's
    // last attempt reads back even if no shorter one did.
    constexpr int kMaxDigits = std::is_same_v<Real, float> ? 9 : 17;
    char text[64];
    for (int digits = 1; digits <= kMaxDigits; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        // Narrowing to Real before comparing lets 0.1f stop at one digit, although its exact value
        // as a double is not 0.1.
        if (static_cast<Real>(std::strtod(text, nullptr)) == value) {
            break;
        }
    }
    return text;
}

template <class Real>
std::string PrintfForm(Real value) {
    char text[64];
    const auto done = engine::portable::PrintfFloatToChars(text, text + sizeof text, value);
    // The string is built from the range up to done.ptr, so no terminating zero is needed.
    return {text, done.ptr};
}

TEST(FloatText, PrintfFormFindsTheFewestDigitsThatReadBack) {
    for (float value : {0.0f, -0.0f, 1.0f, 0.1f, 5.29f, 1e-45f, 3.4028235e38f, 16777217.0f,
                        -4.500114f, 0.99999964f, 1.0f / 3.0f}) {
        EXPECT_EQ(PrintfForm(value), FewestDigitsReadingBack(value)) << value;
    }
    for (double value : {0.1, 1.0 / 3.0, 5e-324, 1.7976931348623157e308, 26.233335}) {
        EXPECT_EQ(PrintfForm(value), FewestDigitsReadingBack(value)) << value;
    }
    // The fixed seed gives the same bit patterns on each run, so a failure can be repeated from
    // the printed pattern.
    std::mt19937 bits(7);
    for (int i = 0; i < 20000; ++i) {
        const std::uint32_t pattern = bits();
        float value = 0.0f;
        std::memcpy(&value, &pattern, sizeof value);
        // Infinities and NaN are left out; a NaN never equals itself, so the read-back search
        // could not succeed.
        if (std::isfinite(value)) {
            ASSERT_EQ(PrintfForm(value), FewestDigitsReadingBack(value)) << pattern;
        }
    }
}

TEST(FloatText, PrintfFormReportsATooSmallBuffer) {
    // "1.2345" takes six characters, two more than fit here.
    char text[4];
    const auto done = engine::portable::PrintfFloatToChars(text, text + sizeof text, 1.2345f);
    EXPECT_EQ(done.ec, std::errc::value_too_large);
}

}  // namespace
