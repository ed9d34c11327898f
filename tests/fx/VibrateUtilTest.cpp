/*
 * Checks when vibration requests reach the output and when they are held back. Vibrate and
 * Vibrate3 obey the player's switch and start a lockout of about 0.2 s; Vibrate2 passes by both.
 * The fixture counts haptic types and lists durations, and the tests move time on with Frames and
 * Seconds.
 */
#include <gtest/gtest.h>

#include <vector>

#include "data/GameData.h"
#include "engine/Time.h"
#include "engine/haptics/Haptics.h"
#include "game/fx/VibrateUtil.h"
#include "tests/fx/FxFixture.h"

namespace {

using Vyx::HapticTypes;
using Vyx::VibrateUtil;

class VibrateUtilTest : public fxtest::FxFixture {
protected:
    void SetUp() override {
        FxFixture::SetUp();
        VibrateUtil::SetOutput(
            {[this](HapticTypes) { ++haptics; }, [this](int ms, int) { timed.push_back(ms); }});
    }

    int haptics = 0;
    std::vector<int> timed;
};

TEST_F(VibrateUtilTest, LandingWithinLockoutOfLaunchDoesNotVibrate) {
    VibrateUtil::Vibrate3(20, -1);  // launch
    Frames(6);                      // 0.1 s later the cube lands...
    VibrateUtil::Vibrate3(20, -1);
    // A longer pulse does not break through the lockout either.
    VibrateUtil::Vibrate3(60, -1);  // ...and merges at once
    EXPECT_EQ(timed, std::vector<int>{20});
}

TEST_F(VibrateUtilTest, TwoMergesThreeTenthsApartBothVibrate) {
    VibrateUtil::Vibrate3(60, -1);
    Seconds(0.3f);
    VibrateUtil::Vibrate3(60, -1);
    EXPECT_EQ(timed, (std::vector<int>{60, 60}));
}

TEST_F(VibrateUtilTest, LockoutEndsAfterTwoTenthsEvenWithTimeScaleZero) {
    // Scaled time now stands still, so the lockout can end only if it is counted in unscaled time.
    engine::Time::SetTimeScale(0.0f);
    VibrateUtil::Vibrate(HapticTypes::Selection);
    EXPECT_TRUE(VibrateUtil::IsLocked());
    Seconds(0.25f);
    EXPECT_FALSE(VibrateUtil::IsLocked());
    VibrateUtil::Vibrate(HapticTypes::Selection);
    EXPECT_EQ(haptics, 2);
}

TEST_F(VibrateUtilTest, SwitchOffGatesVibrateAndVibrate3ButNotVibrate2) {
    Vyx::GameData::Instance().SetIsVibrate(false);
    VibrateUtil::Vibrate(HapticTypes::MediumImpact);
    VibrateUtil::Vibrate3(20, -1);
    EXPECT_EQ(haptics, 0);
    EXPECT_TRUE(timed.empty());
    // A call held back by the switch must not start a lockout of its own.
    EXPECT_FALSE(VibrateUtil::IsLocked());

    VibrateUtil::Vibrate2(HapticTypes::MediumImpact);
    EXPECT_EQ(haptics, 1);
}

TEST_F(VibrateUtilTest, Vibrate2IgnoresAndDoesNotStartTheLockout) {
    VibrateUtil::Vibrate3(20, -1);
    VibrateUtil::Vibrate2(HapticTypes::Selection);
    EXPECT_EQ(haptics, 1);

    // Clears the lockout left by the first Vibrate3 but leaves the recording output in place, as
    // the second entry in timed shows.
    VibrateUtil::ResetForTests();
    VibrateUtil::Vibrate2(HapticTypes::Selection);
    VibrateUtil::Vibrate3(20, -1);
    EXPECT_EQ(timed.size(), 2u);
}

TEST_F(VibrateUtilTest, WithoutAReplacementTheDeviceHapticsGetTheRequests) {
    // An empty output sends requests to the engine's own list; that list is cleared first so that
    // the indexes below count from this test.
    VibrateUtil::SetOutput({});
    engine::Haptics::ClearRequests();
    VibrateUtil::Vibrate3(20, 90);
    VibrateUtil::Vibrate2(HapticTypes::HeavyImpact);
    ASSERT_EQ(engine::Haptics::Requests().size(), 2u);
    EXPECT_EQ(engine::Haptics::Requests()[0].milliseconds, 20);
    EXPECT_EQ(engine::Haptics::Requests()[0].amplitude, 90);
    EXPECT_EQ(engine::Haptics::Requests()[1].type, engine::HapticType::HeavyImpact);
    EXPECT_EQ(haptics, 0);
    engine::Haptics::ClearRequests();
}

}  // namespace
