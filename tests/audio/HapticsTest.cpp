/*
 * Checks the list in which Haptics records its requests: their order, the limits put on timed
 * values, and the list's maximum size. The list is static and shared by all tests, so each one
 * clears it before making requests.
 */
#include "engine/haptics/Haptics.h"

#include <gtest/gtest.h>

namespace {

using engine::Haptics;

TEST(HapticsTest, RequestsAreRecordedInOrder) {
    Haptics::ClearRequests();
    Haptics::Haptic(engine::HapticType::MediumImpact);
    Haptics::Vibrate(30, 120);
    ASSERT_EQ(Haptics::Requests().size(), 2u);
    EXPECT_EQ(Haptics::Requests()[0].kind, Haptics::Request::Kind::Haptic);
    EXPECT_EQ(Haptics::Requests()[0].type, engine::HapticType::MediumImpact);
    EXPECT_EQ(Haptics::Requests()[1].milliseconds, 30);
    EXPECT_EQ(Haptics::Requests()[1].amplitude, 120);
}

TEST(HapticsTest, TimedValuesAreKeptInTheDevicesRange) {
    struct Case {
        int ms, amplitude, wantMs, wantAmplitude;
    };
    // Negative time becomes 0, and amplitude is held to 1 .. 255, so 300 becomes 255 and 0 becomes
    // 1. The default amplitude must pass through unchanged.
    for (const Case& c : {Case{-5, 300, 0, 255}, Case{10, 0, 10, 1},
                          Case{10, Haptics::kDefaultAmplitude, 10, Haptics::kDefaultAmplitude}}) {
        Haptics::ClearRequests();
        Haptics::Vibrate(c.ms, c.amplitude);
        EXPECT_EQ(Haptics::Requests().back().milliseconds, c.wantMs) << c.ms;
        EXPECT_EQ(Haptics::Requests().back().amplitude, c.wantAmplitude) << c.amplitude;
    }
}

TEST(HapticsTest, RecorderIsBounded) {
    Haptics::ClearRequests();
    for (size_t i = 0; i < Haptics::kMaxRequests + 5; ++i) {
        Haptics::Haptic(engine::HapticType::Selection);
    }
    EXPECT_EQ(Haptics::Requests().size(), Haptics::kMaxRequests);
    Haptics::ClearRequests();
}

}  // namespace
