/*
 * Checks the game-facing helper calls over the offline proxy and over the simulated Android
 * runtime: what they return, which callbacks run, what text reaches the native layer and what is
 * logged. Time matters throughout, because rewarded requests are debounced on the game clock, so
 * tests advance frames to a chosen second before asking. Recorded calls are read as JSON, and
 * reading empties the record, so a test that compares the whole list first discards what start-up
 * left there.
 */
#include "sdk/GameTagHelper.h"

#include <gtest/gtest.h>

#include <string>

#include "SdkFixture.h"
#include "sdk/DebugUtils.h"
#include "sdk/SdkDebugHooks.h"
#include "sdk/Statics.h"

namespace {

using Vyx::AdPosition;
using Vyx::GameTagHelper;
using Vyx::Statics;

class GameTagHelperTest : public sdktest::SdkFixture {
protected:
    /// Runs frames until the engine's unscaled clock reads at least `seconds`.
    static void RunUntil(double seconds) {
        // The small margin absorbs rounding in the summed frame times. With a target of 1.5, a
        // clock at 1.4999999999 counts as there, where a plain comparison would run one more
        // frame.
        while (engine::Time::unscaledTimeAsDouble() + 1e-9 < seconds) {
            Frame();
        }
    }

    // Reading also clears the record, so two calls in a row return the list and then [].
    std::string Events() { return Sdk::SdkMgr::Instance().TakeCallsJson(); }
};

TEST_F(GameTagHelperTest, TheOfflineProxyGrantsRewardsAtOnceAndShowsNoAds) {
    StartDefault();
    // Moves past the first second of the run, in which rewarded requests are refused.
    RunUntil(1.5);
    int runs = 0;
    auto count = [&] { ++runs; };
    GameTagHelper::Load2ShowRewardAd(AdPosition::AdPosition_Reward, &AdPosition::AD_GAME_OVER,
                                     count);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(
        GameTagHelper::ShowAd(AdPosition::AdPosition_Full, &AdPosition::AD_RESTART, count));
    // ShowAd reports false because no ad appeared, yet the callback has run, so game flow that
    // waits for the ad to end still continues.
    EXPECT_EQ(runs, 2);
    // Goes straight to the manager at the same clock time as the rewarded request above and is not
    // held back by the debounce.
    EXPECT_TRUE(Sdk::SdkMgr::Instance().ShowRewardAd(3, nullptr, count));
    EXPECT_EQ(runs, 3);
    EXPECT_TRUE(GameTagHelper::HadCahce(AdPosition::AdPosition_Full));
    EXPECT_TRUE(GameTagHelper::IsLoadingReady());
    EXPECT_EQ(GameTagHelper::GetBuglyId(), "");
    sdktest::Counter ntp;
    GameTagHelper::AddNtpListener(ntp.Action());
    EXPECT_EQ(ntp.hits, 1);
}

TEST_F(GameTagHelperTest, RewardedRequestsAreDebouncedForOneSecond) {
    StartDefault();
    int runs = 0;
    auto request = [&] {
        GameTagHelper::Load2ShowRewardAd(AdPosition::AdPosition_Reward, &AdPosition::AD_GAME_OVER,
                                         [&] { ++runs; });
    };
    request();  // within the first second of the run
    EXPECT_EQ(runs, 0);
    RunUntil(1.2);
    request();
    EXPECT_EQ(runs, 1);
    RunUntil(1.7);
    request();
    EXPECT_EQ(runs, 1);
    // 2.2 is a full second after the request accepted at 1.2, though only half a second after the
    // one refused at 1.7. A refused request therefore does not restart the wait.
    RunUntil(2.2);
    request();
    EXPECT_EQ(runs, 2);
}

TEST_F(GameTagHelperTest, TwoContinuePressesHalfASecondApartMakeTwoClicksAndOneShow) {
    StartDefault();
    RunUntil(2.0);
    Events();
    for (int press = 0; press < 2; ++press) {
        GameTagHelper::AdPageClick(AdPosition::AdPosition_Reward, &AdPosition::AD_GAME_OVER);
        GameTagHelper::Load2ShowRewardAd(AdPosition::AdPosition_Reward, &AdPosition::AD_GAME_OVER,
                                         nullptr);
        // The first pass moves the clock from 2.0 to 2.5. On the second it returns at once, so the
        // presses fall at 2.0 and 2.5.
        RunUntil(2.5);
    }
    // Clicks are not debounced, so both are listed. The second show is refused before it reaches
    // the record.
    EXPECT_EQ(Events(), R"([{"method":"AdPageClick","args":[3,"ext_key1,ji_4#"]},)"
                        R"({"method":"Load2ShowRewardAd","args":[3,"ext_key1,ji_4#"]},)"
                        R"({"method":"AdPageClick","args":[3,"ext_key1,ji_4#"]}])");
}

TEST_F(GameTagHelperTest, EventsListCallsAsHandedToTheNativeLayerAndThenStartAfresh) {
    StartDefault();
    Events();
    GameTagHelper::Statics512(Statics::c_emission, 1,
                              {{Statics::shoot_number, "1"}, {Statics::shoot_total, "1"}});
    GameTagHelper::ShowAd(AdPosition::AdPosition_Full, &AdPosition::AD_RESTART, nullptr);
    GameTagHelper::SetBannerVisible(true);
    // Empty values add no eb_key entries, so with no extra pairs the text sent is empty.
    GameTagHelper::Statics512(Statics::s_load, "", "", {});
    EXPECT_EQ(
        Events(),
        R"([{"method":"Statics512","args":["c_emission","eb_key1,1#shoot_number,1#shoot_total,1#"]},)"
        R"({"method":"ShowAd","args":[2,"ext_key1,fl_2#"]},)"
        R"({"method":"SetBannerVisible","args":[true]},)"
        R"({"method":"Statics512","args":["s_load",""]}])");
    EXPECT_EQ(Events(), "[]");
}

TEST_F(GameTagHelperTest, NumericAnalyticsValuesAreSentAsDecimalText) {
    auto& sim = StartAndroid();
    GameTagHelper::Statics512(Statics::c_index, 7);
    GameTagHelper::Statics512(Statics::rate_rate, 4, 1);
    // Numbered values come first as eb_key1 and eb_key2, then the extra pairs in the order given.
    GameTagHelper::Statics512(Statics::create_cube, 6, 1,
                              {{Statics::create_numner, "5"}, {Statics::create_total, "100"}});
    GameTagHelper::Statics512(Statics::game_start, -3, {{"k", "v"}});
    const auto calls = sim.CallsNamed("Statics512");
    ASSERT_EQ(calls.size(), 4u);
    // Rows match the four calls above by index. The loop runs to calls.size(), so a new call needs
    // a row here and a new count in the assertion.
    const std::pair<const char*, const char*> expected[] = {
        {"c_index", "eb_key1,7#"},
        {"rate_rate", "eb_key1,4#eb_key2,1#"},
        {"create_cube", "eb_key1,6#eb_key2,1#create_numner,5#create_total,100#"},
        {"game_start", "eb_key1,-3#k,v#"},
    };
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(engine::android::ArgAs<std::string>(calls[i].args, 0), expected[i].first);
        EXPECT_EQ(engine::android::ArgAs<std::string>(calls[i].args, 1), expected[i].second);
    }
}

TEST_F(GameTagHelperTest, OnTheFirstLaunchNoOpenAdIsLoadedOrShown) {
    // Set before the start, so the flag already holds when the helper is initialised.
    Vyx::GameData::Instance().SetIsFirstLogin(true);
    auto& sim = StartAndroid();
    // Drops the start-up calls, so the empty check below speaks only of the open ad.
    sim.ClearCalls();
    engine::LogCapture log;
    GameTagHelper::LoadOpenAd();
    EXPECT_FALSE(GameTagHelper::ShowOpenAd());
    EXPECT_TRUE(sim.Calls().empty());
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, "开屏广告：LoadOpenAd"));
    // The entry line is logged and the load line is not, so on a first launch the method returns
    // between the two.
    EXPECT_FALSE(log.Has(engine::LogLevel::Info, "开屏广告：加载"));
}

TEST_F(GameTagHelperTest, OnLaterLaunchesTheOpenAdLoadsThenShowsThroughShowAd) {
    Vyx::GameData::Instance().SetIsFirstLogin(false);
    auto& sim = StartAndroid();
    sim.ClearCalls();
    GameTagHelper::LoadOpenAd();
    ASSERT_TRUE(PumpUntil([&] { return sim.IsCached(4); }));
    EXPECT_TRUE(GameTagHelper::ShowOpenAd());
    const auto calls = sim.Calls();
    // Exactly three: ShowOpenAd asks HadCache before ShowAd, and polling IsCached leaves no entry
    // in the record.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].method, "LoadAd");
    EXPECT_EQ(engine::android::ArgAs<std::int32_t>(calls[0].args, 0), 4);
    EXPECT_EQ(calls[1].method, "HadCache");
    EXPECT_EQ(calls[2].method, "ShowAd");
    EXPECT_EQ(engine::android::ArgAs<std::string>(calls[2].args, 1), "ext_key1,fl_0#");
    ASSERT_TRUE(Settle());
}

TEST_F(GameTagHelperTest, BridgeLinesBeforeInitAreDroppedAndWrittenAfter) {
    engine::LogCapture log;
    Sdk::SdkMgr::Configure({});
    Sdk::DebugUtils::Log("SdkManager_Game--early");
    GameTagHelper::OnGameInit();
    EXPECT_FALSE(log.Has(engine::LogLevel::Info, "SdkManager_Game--early"));
    // The lines for OnGameInit and GetLogSwitch are dropped as well, because the switch is known
    // only once those calls have answered.
    EXPECT_FALSE(log.Has(engine::LogLevel::Info, "SdkManager_Game--OnGameInit"));
    EXPECT_FALSE(log.Has(engine::LogLevel::Info, "SdkManager_Game--GetLogSwitch"));
    GameTagHelper::SetBannerVisible(false);
    GameTagHelper::LoadAd(AdPosition::AdPosition_Banner);
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, "SdkManager_Game--setBannerVisible,False"));
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, "SdkManager_Game--loadAd,1"));
}

TEST_F(GameTagHelperTest, CallsBeforeInitAreRefusedWithALoggedError) {
    engine::LogCapture log;
    bool ran = false;
    EXPECT_FALSE(Sdk::SdkMgr::Instance().ShowRewardAd(3, nullptr, [&] { ran = true; }));
    EXPECT_FALSE(ran);
    // This error is written although initialisation has not happened, unlike the ordinary bridge
    // lines, which are dropped until then.
    EXPECT_TRUE(log.Has(engine::LogLevel::Error,
                        "SdkManager_Game--ShowRewardAd called before OnGameInit; ignored"));
}

TEST_F(GameTagHelperTest, ARunThatKeepsNoRecordStillServesTheCalls) {
    Sdk::SdkOptions options;
    options.recordCalls = false;
    StartDefault(options);
    RunUntil(1.5);
    int runs = 0;
    for (int i = 0; i < 3; ++i) {
        GameTagHelper::Statics512(Statics::c_emission, 1, {{Statics::shoot_number, "1"}});
        GameTagHelper::Load2ShowRewardAd(AdPosition::AdPosition_Reward, &AdPosition::AD_GAME_OVER,
                                         [&] { ++runs; });
        // Requests fall at 1.5, 2.7 and 3.9 seconds. Each gap of 1.2 exceeds the one-second
        // debounce, so all three are granted.
        RunUntil(2.7 + i * 1.2);  // past the debounce
    }
    EXPECT_EQ(runs, 3);
    EXPECT_TRUE(Sdk::SdkMgr::Instance().Calls().Entries().empty());
    EXPECT_EQ(Events(), "[]");
}

TEST_F(GameTagHelperTest, AFixedNetworkTimeAdvancesWithTheGameClockAndNoneMeansUnknown) {
    Sdk::SdkOptions fixed;
    ASSERT_TRUE(Sdk::SdkOptions::ParseNetworkTime("1766444400000", fixed));
    StartDefault(fixed);
    EXPECT_EQ(Vyx::GameData::Instance().ServerTime(), 1766444400000);
    RunUntil(2.0);
    // Two seconds of game time add 2000 ms to the fixed start. The 20 ms tolerance covers a clock
    // that moves in whole frames and can stop slightly past 2.0.
    EXPECT_NEAR(static_cast<double>(Vyx::GameData::Instance().ServerTime()), 1766444402000.0, 20.0);

    // Clears the manager before the second configuration, so the fixed time does not carry over
    // into the part that has none.
    Sdk::SdkMgr::ResetForTests();
    Sdk::SdkOptions none;
    ASSERT_TRUE(Sdk::SdkOptions::ParseNetworkTime("none", none));
    StartDefault(none);
    EXPECT_FALSE(GameTagHelper::HadInitNtpTime());
    EXPECT_EQ(Vyx::GameData::Instance().ServerTime(), 0);
    sdktest::Counter ntp;
    GameTagHelper::AddNtpListener(ntp.Action());
    EXPECT_EQ(ntp.hits, 0);
}

TEST_F(GameTagHelperTest, CommandLineValuesAreCheckedStrictly) {
    Sdk::SdkOptions options;
    // Several of these would pass a looser parser: strtoll reads 12 from "12x" and skips the space
    // in " 5", while strtod takes "1e5" and "nan".
    for (const char* bad : {"", "12x", "1e5", " 5", "nan"}) {
        EXPECT_FALSE(Sdk::SdkOptions::ParseNetworkTime(bad, options)) << bad;
    }
    EXPECT_EQ(Sdk::SdkOptions::ParsePlatform("android-sim"), Sdk::SdkPlatform::AndroidSim);
    EXPECT_EQ(Sdk::SdkOptions::ParsePlatform("default"), Sdk::SdkPlatform::Default);
    EXPECT_EQ(Sdk::SdkOptions::ParsePlatform("ios"), std::nullopt);
}

TEST_F(GameTagHelperTest, AndroidSimRunsTheWholeContractPath) {
    Sdk::SdkOptions options;
    options.platform = Sdk::SdkPlatform::AndroidSim;
    options.simulatedDelay = std::chrono::milliseconds(2);
    options.networkTime = Sdk::NetworkTimeMode::Fixed;
    options.networkTimeMs = 1000;
    StartDefault(options);
    auto sim = Sdk::SdkMgr::Instance().Simulator();
    ASSERT_NE(sim, nullptr);
    // This start goes through the options and not through StartAndroid, so the fixture is given
    // the simulator by hand.
    simulator_ = sim;
    ASSERT_TRUE(PumpUntil([] { return GameTagHelper::HadInitNtpTime(); }));
    RunUntil(1.5);
    bool rewarded = false;
    EXPECT_TRUE(Sdk::SdkDebugHooks::CloseNextRewardEarly());
    GameTagHelper::Load2ShowRewardAd(AdPosition::AdPosition_Reward, &AdPosition::AD_GAME_OVER,
                                     [&] { rewarded = true; });
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(rewarded);
    // More than a second after the request at 1.5. Any sooner, the debounce could refuse the
    // second request and the wait for the reward would fail.
    RunUntil(3.0);
    GameTagHelper::Load2ShowRewardAd(AdPosition::AdPosition_Reward, &AdPosition::AD_GAME_OVER,
                                     [&] { rewarded = true; });
    // The early close was armed for one view only, so this second view runs to its reward.
    ASSERT_TRUE(PumpUntil([&] { return rewarded; }));
    ASSERT_TRUE(Settle());
}

}  // namespace
