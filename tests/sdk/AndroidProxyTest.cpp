#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "SdkFixture.h"
#include "sdk/AdPosition.h"

namespace {

using engine::android::ArgAs;
using engine::android::JavaProxyRef;
using Vyx::AdPosition;

class AndroidProxyTest : public sdktest::SdkFixture {
protected:
    Sdk::SdkMgr& mgr() { return Sdk::SdkMgr::Instance(); }

    /// A per-call callback that notes its name and the thread it ran on.
    std::function<void()> Note(std::string name) {
        return [this, name] {
            journal.push_back(name);
            threads.push_back(std::this_thread::get_id());
        };
    }

    std::vector<std::string> journal;
    std::vector<std::thread::id> threads;
};

TEST_F(AndroidProxyTest, InitReadsTheStaticInstanceCallsOnGameInitFirstAndTakesTheLogSwitch) {
    Sdk::sim::SimSdkCenterOptions options;
    options.logSwitch = true;
    auto& sim = StartAndroid(options);
    const auto calls = sim.Calls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0].method, "OnGameInit");
    EXPECT_TRUE(calls[0].args.empty());
    EXPECT_EQ(calls[1].method, "GetLogSwitch");
    EXPECT_TRUE(mgr().NeedLog());
}

TEST_F(AndroidProxyTest, RewardRunsOnTheMainThreadOnlyAfterOnRewardedForItsPosition) {
    auto& sim = StartAndroid();
    mgr().Load2ShowRewardAd(3, &AdPosition::AD_GAME_OVER, Note("reward"));

    const auto shows = sim.CallsNamed("Load2ShowRewardAd");
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(ArgAs<std::int32_t>(shows[0].args, 0), 3);
    EXPECT_EQ(ArgAs<std::string>(shows[0].args, 1), "ext_key1,ji_4#");
    ASSERT_TRUE(PumpUntil([this] { return !journal.empty(); }));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(journal, (std::vector<std::string>{"reward"}));
    EXPECT_EQ(threads[0], std::this_thread::get_id());
}

TEST_F(AndroidProxyTest, OnRewardedForAnotherPositionIsIgnored) {
    auto& sim = StartAndroid();
    // Stopped before the show, the simulator records the call but answers nothing: only the
    // events sent below reach the adapter (stopped after it, a quick answer could slip in).
    sim.Stop();
    mgr().Load2ShowRewardAd(3, &AdPosition::AD_GAME_OVER, Note("reward"));
    const JavaProxyRef adapter = AdapterOf("Load2ShowRewardAd", 2);
    ASSERT_NE(adapter, nullptr);

    InvokeFromNativeThread(adapter, "OnRewarded", 2);
    Frame();
    EXPECT_TRUE(journal.empty());
    InvokeFromNativeThread(adapter, "OnRewarded", 3);
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"reward"}));
    InvokeFromNativeThread(adapter, "OnRewarded", 3);
    Frame();
    EXPECT_EQ(journal.size(), 1u);  // granted once
}

TEST_F(AndroidProxyTest, ARewardedAdClosedEarlyGrantsNothingButTellsTheCloseListeners) {
    auto& sim = StartAndroid();
    sdktest::Counter closes;
    sdktest::Counter rewards;
    mgr().AddAdCloseListener(3, closes.Action());
    mgr().AddAdRewardListener(3, rewards.Action());
    sim.CloseNextRewardEarly();
    mgr().Load2ShowRewardAd(3, &AdPosition::AD_GAME_OVER, Note("reward"));

    ASSERT_TRUE(PumpUntil([&] { return closes.hits == 1; }));
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(rewards.hits, 0);
}

TEST_F(AndroidProxyTest, ASecondRewardedShowReplacesThePendingCallbackOfTheFirst) {
    StartAndroid();
    sdktest::Counter closes;
    mgr().AddAdCloseListener(3, closes.Action());
    mgr().Load2ShowRewardAd(3, &AdPosition::AD_FREE_BOMB, Note("first"));
    mgr().Load2ShowRewardAd(3, &AdPosition::AD_FREE_MAGNET, Note("second"));

    // Both views run to their close; only the second callback was pending, and only once.
    ASSERT_TRUE(PumpUntil([&] { return closes.hits == 2; }));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(journal, (std::vector<std::string>{"second"}));
}

TEST_F(AndroidProxyTest, AnInterstitialWithoutCacheKeepsNoCallbackForALaterClose) {
    auto& sim = StartAndroid();
    EXPECT_FALSE(mgr().ShowAd(2, &AdPosition::AD_RESTART, Note("closed")));

    const auto calls = sim.Calls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2].method, "HadCache");
    EXPECT_EQ(ArgAs<std::int32_t>(calls[calls.size() - 2].args, 0), 2);
    EXPECT_EQ(calls.back().method, "ShowAd");
    EXPECT_EQ(ArgAs<std::string>(calls.back().args, 1), "ext_key1,fl_2#");

    InvokeFromNativeThread(AdapterOf("ShowAd", 2), "OnAdClosed", 2);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(journal.empty());
}

TEST_F(AndroidProxyTest, AnInterstitialWithCacheRunsItsCallbackOnceOnTheClose) {
    auto& sim = StartAndroid();
    mgr().LoadAd(2);
    ASSERT_TRUE(PumpUntil([&] { return sim.IsCached(2); }));
    EXPECT_TRUE(mgr().ShowAd(2, &AdPosition::AD_CUBE_CREATED, Note("closed")));
    ASSERT_TRUE(PumpUntil([this] { return !journal.empty(); }));

    InvokeFromNativeThread(AdapterOf("ShowAd", 2), "OnAdClosed", 2);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(journal, (std::vector<std::string>{"closed"}));
}

TEST_F(AndroidProxyTest, AFailedShowDropsTheCallbackAndTellsTheFailListeners) {
    auto& sim = StartAndroid();
    sdktest::Counter fails;
    mgr().AddAdFailListener(3, fails.Action());
    sim.FailNextShow();
    mgr().Load2ShowRewardAd(3, &AdPosition::AD_GAME_OVER, Note("reward"));
    ASSERT_TRUE(PumpUntil([&] { return fails.hits == 1; }));

    InvokeFromNativeThread(AdapterOf("Load2ShowRewardAd", 2), "OnRewarded", 3);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(journal.empty());
}

TEST_F(AndroidProxyTest, OnRewardedAfterAnInterstitialCallRunsNoCallbackButPostsRewardListeners) {
    auto& sim = StartAndroid();
    mgr().LoadAd(3);
    ASSERT_TRUE(PumpUntil([&] { return sim.IsCached(3); }));
    mgr().AddAdRewardListener(3, Sdk::SdkMgr::Action(this, "listener", [this](const auto&) {
                                  journal.push_back("reward listener");
                              }));
    sdktest::Counter closes;
    mgr().AddAdCloseListener(3, closes.Action());
    sim.Stop();  // records the show, answers nothing: only the events below reach the adapter
    mgr().ShowAd(3, nullptr, Note("callback"));
    InvokeFromNativeThread(AdapterOf("ShowAd", 2), "OnRewarded", 3);
    InvokeFromNativeThread(AdapterOf("ShowAd", 2), "OnAdClosed", 3);
    Frame();

    // The reward step clears the pending callback too, so the close finds none.
    EXPECT_EQ(closes.hits, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"reward listener"}));
}

TEST_F(AndroidProxyTest, TheNativeSideLearnsOfAListenerOncePerKindAndPosition) {
    auto& sim = StartAndroid();
    sdktest::Counter a;
    sdktest::Counter b;
    mgr().AddAdRewardListener(3, a.Action());
    mgr().AddAdRewardListener(3, b.Action());
    mgr().AddAdRewardListener(3, a.Action());
    mgr().AddAdCloseListener(3, a.Action());
    mgr().AddAdRewardListener(2, a.Action());

    const auto adds = sim.CallsNamed("AddAdListener");
    ASSERT_EQ(adds.size(), 3u);
    EXPECT_EQ(ArgAs<std::int32_t>(adds[0].args, 0), 3);
    EXPECT_EQ(ArgAs<std::int32_t>(adds[1].args, 0), 3);
    EXPECT_EQ(ArgAs<std::int32_t>(adds[2].args, 0), 2);
    // One adapter per position, shared by every event kind.
    EXPECT_EQ(ArgAs<JavaProxyRef>(adds[0].args, 1), ArgAs<JavaProxyRef>(adds[1].args, 1));

    mgr().PostAdRewardListener(3);
    EXPECT_EQ(a.hits, 1);
    EXPECT_EQ(b.hits, 1);
    mgr().RemoveAdRewardListener(3, a.Action());
    mgr().PostAdRewardListener(3);
    EXPECT_EQ(a.hits, 1);
    EXPECT_EQ(b.hits, 2);
}

TEST_F(AndroidProxyTest, StandingListenersHearShowsStartedWithoutThem) {
    StartAndroid();
    sdktest::Counter rewards;
    mgr().AddAdRewardListener(3, rewards.Action());
    mgr().Load2ShowRewardAd(3, &AdPosition::AD_GAME_OVER, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return rewards.hits == 1; }));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(rewards.hits, 1);  // the one adapter is told once, not once per registration
}

TEST_F(AndroidProxyTest, NtpListenersWaitForNetworkTimeWithOneNativeRegistration) {
    auto& sim = StartAndroid();  // no network time yet
    sdktest::Counter first;
    sdktest::Counter second;
    mgr().AddNtpListener(first.Action());
    mgr().AddNtpListener(second.Action());
    mgr().AddNtpListener(first.Action());
    EXPECT_EQ(sim.CallsNamed("AddNtpListener").size(), 1u);
    EXPECT_EQ(Vyx::GameData::Instance().ServerTime(), 0);

    sim.ProvideNetworkTime(1766444400000);
    ASSERT_TRUE(PumpUntil([&] { return first.hits == 1; }));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(second.hits, 1);
    EXPECT_GE(Vyx::GameData::Instance().ServerTime(), 1766444400000);

    sdktest::Counter late;
    mgr().AddNtpListener(late.Action());
    EXPECT_EQ(late.hits, 1);  // at once, not stored
    EXPECT_EQ(sim.CallsNamed("AddNtpListener").size(), 1u);
    mgr().OnNtpCallback();
    EXPECT_EQ(late.hits, 1);
    EXPECT_EQ(first.hits, 2);
}

TEST_F(AndroidProxyTest, AbUpdatesReachOnlyTheListenersOfTheirExperiment) {
    auto& sim = StartAndroid();
    sdktest::Counter fun;
    sdktest::Counter rate;
    mgr().AddAbListener("fun_switch", fun.Action());
    mgr().AddAbListener("fun_rate_switch", rate.Action());
    EXPECT_EQ(sim.CallsNamed("AddAbListener").size(), 2u);

    sim.SetAbContent("fun_switch", R"({"game_difficulty":3})");
    ASSERT_TRUE(PumpUntil([&] { return fun.hits == 1; }));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(rate.hits, 0);
    EXPECT_EQ(Vyx::GameTagHelper::GetAB<int>("fun_switch", "game_difficulty", 2), 3);
}

TEST_F(AndroidProxyTest, AMissingNativeObjectIsLoggedAndCallsAnswerZeroValues) {
    engine::LogCapture log;
    Sdk::SdkMgr::Configure({}, std::make_shared<engine::android::SimulatedRuntime>());
    Vyx::GameTagHelper::OnGameInit();
    EXPECT_TRUE(log.HasPrefix(engine::LogLevel::Error, "SdkManager_Game--native SDK object"));
    EXPECT_FALSE(mgr().HadCache(2));
    EXPECT_FALSE(mgr().NeedLog());
    bool ran = false;
    mgr().Load2ShowRewardAd(3, nullptr, [&] { ran = true; });
    Frame();
    EXPECT_FALSE(ran);
}

TEST_F(AndroidProxyTest, WithTheLogSwitchOffTheBridgeWritesNoLines) {
    Sdk::sim::SimSdkCenterOptions options;
    options.logSwitch = false;
    engine::LogCapture log;
    StartAndroid(options);
    mgr().LoadAd(2);
    mgr().Load2ShowRewardAd(3, nullptr, nullptr);
    ASSERT_TRUE(Settle());
    for (const auto& line : log.Lines()) {
        EXPECT_NE(line.text.rfind("SdkManager_Game--", 0), 0u) << line.text;
    }
}

TEST_F(AndroidProxyTest, WithTheLogSwitchOnCallbackLinesNameTheirPosition) {
    engine::LogCapture log;
    StartAndroid();
    mgr().Load2ShowRewardAd(3, nullptr, nullptr);
    ASSERT_TRUE(PumpUntil([&] {
        return log.HasPrefix(engine::LogLevel::Info, "SdkManager_Game--OnAdClosed,3--thread:");
    }));
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(
        log.Has(engine::LogLevel::Info, "SdkManager_Game--Load2ShowRewsardAd--staticsBean==null"));
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, "SdkManager_Game--Load2ShowRewsardAd,3"));
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, "SdkManager_Game--OnRewarded,3"));
}

}  // namespace
