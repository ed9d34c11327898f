#include <gtest/gtest.h>

#include <string>
#include <optional>
#include <thread>
#include <vector>

#include "SdkFixture.h"
#include "sdk/AdPosition.h"

namespace {

using Vyx::AdPosition;

/// The same suite over the simulated runtime and over JNI in a real Java VM.
class AndroidProxyTest : public sdktest::SdkFixture,
                         public ::testing::WithParamInterface<std::string> {
protected:
    Sdk::SdkMgr& mgr() { return Sdk::SdkMgr::Instance(); }

    sdktest::StandIn& StartAndroid(Sdk::sim::SimSdkCenterOptions options = {}) {
        return StartOver(GetParam(), std::move(options));
    }

    /// A per-call callback that notes its name and the thread it ran on.
    std::function<void()> Note(std::string name) {
        // Holds the name by value but the fixture by pointer, so the fixture has to outlive any
        // callback still pending.
        return [this, name] {
            journal.push_back(name);
            threads.push_back(std::this_thread::get_id());
        };
    }

    // Filled without a lock, which relies on callbacks running on the thread that pumps frames.
    // The first reward test checks that thread.
    std::vector<std::string> journal;
    std::vector<std::thread::id> threads;
};

TEST_P(AndroidProxyTest, InitReadsTheStaticInstanceCallsOnGameInitFirstAndTakesTheLogSwitch) {
    Sdk::sim::SimSdkCenterOptions options;
    options.logSwitch = true;
    auto& sim = StartAndroid(options);
    const auto calls = sim.Calls();
    // Stops the test before calls[0] and calls[1] are indexed. Only a minimum is required, so
    // start-up may make further native calls after these two.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0].method, "OnGameInit");
    EXPECT_TRUE(calls[0].args.empty());
    EXPECT_EQ(calls[1].method, "GetLogSwitch");
    EXPECT_TRUE(mgr().NeedLog());
}

TEST_P(AndroidProxyTest, RewardRunsOnTheMainThreadOnlyAfterOnRewardedForItsPosition) {
    auto& sim = StartAndroid();
    mgr().Load2ShowRewardAd(3, &AdPosition::AD_GAME_OVER, Note("reward"));

    const auto shows = sim.CallsNamed("Load2ShowRewardAd");
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(shows[0].args.at(0), "3");
    // The page tag crosses as text, a key, a comma, a value and a closing #, so AD_GAME_OVER
    // arrives as ext_key1,ji_4#.
    EXPECT_EQ(shows[0].args.at(1), "ext_key1,ji_4#");
    ASSERT_TRUE(PumpUntil([this] { return !journal.empty(); }));
    // Waiting for the first entry would not notice a second run. Settling before the comparison
    // gives a duplicate time to land in the journal.
    ASSERT_TRUE(Settle());
    EXPECT_EQ(journal, (std::vector<std::string>{"reward"}));
    EXPECT_EQ(threads[0], std::this_thread::get_id());
}

TEST_P(AndroidProxyTest, OnRewardedForAnotherPositionIsIgnored) {
    auto& sim = StartAndroid();
    // Stopped before the show, the simulator records the call but answers nothing: only the
    // events sent below reach the adapter (stopped after it, a quick answer could slip in).
    sim.Stop();
    mgr().Load2ShowRewardAd(3, &AdPosition::AD_GAME_OVER, Note("reward"));

    // The last argument is the position the event reports. Here 2 differs from the requested 3, so
    // the callback stays pending, and the next event, carrying 3, runs it.
    sim.InvokeRecorded("Load2ShowRewardAd", 2, "OnRewarded", 2);
    Frame();
    EXPECT_TRUE(journal.empty());
    sim.InvokeRecorded("Load2ShowRewardAd", 2, "OnRewarded", 3);
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"reward"}));
    sim.InvokeRecorded("Load2ShowRewardAd", 2, "OnRewarded", 3);
    Frame();
    EXPECT_EQ(journal.size(), 1u);  // granted once
}

TEST_P(AndroidProxyTest, ARewardedAdClosedEarlyGrantsNothingButTellsTheCloseListeners) {
    auto& sim = StartAndroid();
    sdktest::Counter closes;
    sdktest::Counter rewards;
    mgr().AddAdCloseListener(3, closes.Action());
    mgr().AddAdRewardListener(3, rewards.Action());
    // Has to come before the show, since it arms the next rewarded view only.
    sim.CloseNextRewardEarly();
    mgr().Load2ShowRewardAd(3, &AdPosition::AD_GAME_OVER, Note("reward"));

    // A missing reward gives nothing to wait for, so the close marks the end of the view, and only
    // then do the empty checks mean something.
    ASSERT_TRUE(PumpUntil([&] { return closes.hits == 1; }));
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(rewards.hits, 0);
}

TEST_P(AndroidProxyTest, ASecondRewardedShowReplacesThePendingCallbackOfTheFirst) {
    StartAndroid();
    sdktest::Counter closes;
    mgr().AddAdCloseListener(3, closes.Action());
    // Both shows ask for position 3 and differ only in page tag, so a different tag does not keep
    // the first callback alive.
    mgr().Load2ShowRewardAd(3, &AdPosition::AD_FREE_BOMB, Note("first"));
    mgr().Load2ShowRewardAd(3, &AdPosition::AD_FREE_MAGNET, Note("second"));

    // Both views run to their close; only the second callback was pending, and only once.
    ASSERT_TRUE(PumpUntil([&] { return closes.hits == 2; }));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(journal, (std::vector<std::string>{"second"}));
}

TEST_P(AndroidProxyTest, AnInterstitialWithoutCacheKeepsNoCallbackForALaterClose) {
    auto& sim = StartAndroid();
    // Nothing was loaded for position 2, so the result is false and the callback is not kept.
    EXPECT_FALSE(mgr().ShowAd(2, &AdPosition::AD_RESTART, Note("closed")));

    const auto calls = sim.Calls();
    ASSERT_GE(calls.size(), 2u);
    // Counted from the end because start-up calls come first in the record. The manager asks
    // HadCache and then still passes ShowAd on, although the cache is empty.
    EXPECT_EQ(calls[calls.size() - 2].method, "HadCache");
    EXPECT_EQ(calls[calls.size() - 2].args.at(0), "2");
    EXPECT_EQ(calls.back().method, "ShowAd");
    EXPECT_EQ(calls.back().args.at(1), "ext_key1,fl_2#");

    sim.InvokeRecorded("ShowAd", 2, "OnAdClosed", 2);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(journal.empty());
}

TEST_P(AndroidProxyTest, AnInterstitialWithCacheRunsItsCallbackOnceOnTheClose) {
    auto& sim = StartAndroid();
    mgr().LoadAd(2);
    // Loading finishes some time after LoadAd returns. Showing before the cache is filled would
    // take the path of the previous test, return false and drop the callback.
    ASSERT_TRUE(PumpUntil([&] { return sim.IsCached(2); }));
    EXPECT_TRUE(mgr().ShowAd(2, &AdPosition::AD_CUBE_CREATED, Note("closed")));
    ASSERT_TRUE(PumpUntil([this] { return !journal.empty(); }));

    // Sends the close a second time after the callback has run. The journal must still hold a
    // single entry, so running the callback also clears it.
    sim.InvokeRecorded("ShowAd", 2, "OnAdClosed", 2);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(journal, (std::vector<std::string>{"closed"}));
}

TEST_P(AndroidProxyTest, AFailedShowDropsTheCallbackAndTellsTheFailListeners) {
    auto& sim = StartAndroid();
    sdktest::Counter fails;
    mgr().AddAdFailListener(3, fails.Action());
    sim.FailNextShow();
    mgr().Load2ShowRewardAd(3, &AdPosition::AD_GAME_OVER, Note("reward"));
    ASSERT_TRUE(PumpUntil([&] { return fails.hits == 1; }));

    // A reward arriving after the failure would run the callback if it were still pending, so an
    // empty journal shows that the failure cleared it.
    sim.InvokeRecorded("Load2ShowRewardAd", 2, "OnRewarded", 3);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(journal.empty());
}

TEST_P(AndroidProxyTest, OnRewardedAfterAnInterstitialCallRunsNoCallbackButPostsRewardListeners) {
    auto& sim = StartAndroid();
    // Loading must precede the Stop below, because a stopped simulator answers nothing and the
    // wait for the cache would not end well.
    mgr().LoadAd(3);
    ASSERT_TRUE(PumpUntil([&] { return sim.IsCached(3); }));
    mgr().AddAdRewardListener(3, Sdk::SdkMgr::Action(this, "listener", [this](const auto&) {
                                  journal.push_back("reward listener");
                              }));
    sdktest::Counter closes;
    mgr().AddAdCloseListener(3, closes.Action());
    sim.Stop();  // records the show, answers nothing: only the events below reach the adapter
    mgr().ShowAd(3, nullptr, Note("callback"));
    sim.InvokeRecorded("ShowAd", 2, "OnRewarded", 3);
    sim.InvokeRecorded("ShowAd", 2, "OnAdClosed", 3);
    Frame();

    // The reward step clears the pending callback too, so the close finds none.
    EXPECT_EQ(closes.hits, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"reward listener"}));
}

TEST_P(AndroidProxyTest, TheNativeSideLearnsOfAListenerOncePerKindAndPosition) {
    auto& sim = StartAndroid();
    sdktest::Counter a;
    sdktest::Counter b;
    mgr().AddAdRewardListener(3, a.Action());
    mgr().AddAdRewardListener(3, b.Action());
    mgr().AddAdRewardListener(3, a.Action());
    mgr().AddAdCloseListener(3, a.Action());
    mgr().AddAdRewardListener(2, a.Action());

    const auto adds = sim.CallsNamed("AddAdListener");
    // Five registrations give three native calls: reward at 3, close at 3 and reward at 2. The
    // second and third reward registrations at 3 find that pair already announced.
    ASSERT_EQ(adds.size(), 3u);
    EXPECT_EQ(adds[0].args.at(0), "3");
    EXPECT_EQ(adds[1].args.at(0), "3");
    EXPECT_EQ(adds[2].args.at(0), "2");
    // One adapter per position, shared by every event kind: the native side sees one object.
    EXPECT_EQ(adds[0].args.at(1), adds[1].args.at(1));
    EXPECT_NE(adds[0].args.at(1), adds[2].args.at(1));

    mgr().PostAdRewardListener(3);
    // Counter a was registered twice for this kind and position but is hit once, so a repeated
    // registration is not stored again.
    EXPECT_EQ(a.hits, 1);
    EXPECT_EQ(b.hits, 1);
    // The action passed here is built anew, so removal matches an equal action and not the same
    // object. One removal is enough despite the double registration: a stays at 1 while b goes on
    // to 2.
    mgr().RemoveAdRewardListener(3, a.Action());
    mgr().PostAdRewardListener(3);
    EXPECT_EQ(a.hits, 1);
    EXPECT_EQ(b.hits, 2);
}

TEST_P(AndroidProxyTest, StandingListenersHearShowsStartedWithoutThem) {
    StartAndroid();
    sdktest::Counter rewards;
    mgr().AddAdRewardListener(3, rewards.Action());
    mgr().Load2ShowRewardAd(3, &AdPosition::AD_GAME_OVER, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return rewards.hits == 1; }));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(rewards.hits, 1);  // the one adapter is told once, not once per registration
}

TEST_P(AndroidProxyTest, NtpListenersWaitForNetworkTimeWithOneNativeRegistration) {
    auto& sim = StartAndroid();  // no network time yet
    sdktest::Counter first;
    sdktest::Counter second;
    mgr().AddNtpListener(first.Action());
    mgr().AddNtpListener(second.Action());
    mgr().AddNtpListener(first.Action());
    EXPECT_EQ(sim.CallsNamed("AddNtpListener").size(), 1u);
    // Zero stands for a server time that is not known yet.
    EXPECT_EQ(Vyx::GameData::Instance().ServerTime(), 0);

    sim.ProvideNetworkTime(1766444400000);
    ASSERT_TRUE(PumpUntil([&] { return first.hits == 1; }));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(second.hits, 1);
    // Compared as a lower bound because the time may move on between the answer and this read.
    EXPECT_GE(Vyx::GameData::Instance().ServerTime(), 1766444400000);

    sdktest::Counter late;
    mgr().AddNtpListener(late.Action());
    EXPECT_EQ(late.hits, 1);  // at once, not stored
    EXPECT_EQ(sim.CallsNamed("AddNtpListener").size(), 1u);
    mgr().OnNtpCallback();
    EXPECT_EQ(late.hits, 1);
    // One hit came from the network time and one from the direct call above. Listeners therefore
    // stay registered after firing, and adding first twice did not double its hits.
    EXPECT_EQ(first.hits, 2);
}

TEST_P(AndroidProxyTest, AbUpdatesReachOnlyTheListenersOfTheirExperiment) {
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
    // The 2 passed in differs from the 3 in the content, so a result of 3 can only come from the
    // update.
    EXPECT_EQ(Vyx::GameTagHelper::GetAB<int>("fun_switch", "game_difficulty", 2), 3);
}

/// Cases that need a runtime without the native object.
class SimOnlyProxyTest : public sdktest::SdkFixture {
protected:
    Sdk::SdkMgr& mgr() { return Sdk::SdkMgr::Instance(); }
};

TEST_F(SimOnlyProxyTest, AMissingNativeObjectIsLoggedAndCallsAnswerZeroValues) {
    engine::LogCapture log;
    // The runtime is handed over with no native object registered in it, so the lookup during
    // OnGameInit fails and logs the error.
    Sdk::SdkMgr::Configure({}, std::make_shared<engine::android::SimulatedRuntime>());
    Vyx::GameTagHelper::OnGameInit();
    EXPECT_TRUE(log.HasPrefix(engine::LogLevel::Error, "SdkManager_Game--native SDK object"));
    EXPECT_FALSE(mgr().HadCache(2));
    EXPECT_FALSE(mgr().NeedLog());
    bool ran = false;
    mgr().Load2ShowRewardAd(3, nullptr, [&] { ran = true; });
    Frame();
    // The callback is dropped here, whereas the offline proxy would grant the reward at once.
    EXPECT_FALSE(ran);
}

TEST_P(AndroidProxyTest, WithTheLogSwitchOffTheBridgeWritesNoLines) {
    Sdk::sim::SimSdkCenterOptions options;
    options.logSwitch = false;
    // Capturing begins before the start, so lines written during initialisation are checked too.
    engine::LogCapture log;
    StartAndroid(options);
    mgr().LoadAd(2);
    mgr().Load2ShowRewardAd(3, nullptr, nullptr);
    ASSERT_TRUE(Settle());
    for (const auto& line : log.Lines()) {
        // Searching backwards from position 0 can match only at the start of the line, so the
        // result is 0 exactly when the line begins with the prefix.
        EXPECT_NE(line.text.rfind("SdkManager_Game--", 0), 0u) << line.text;
    }
}

TEST_P(AndroidProxyTest, WithTheLogSwitchOnCallbackLinesNameTheirPosition) {
    engine::LogCapture log;
    StartAndroid();
    mgr().Load2ShowRewardAd(3, nullptr, nullptr);
    // Waits for the close because it ends the view, by which time the show and reward lines
    // checked below are written. Only a prefix is matched, as the thread part varies.
    ASSERT_TRUE(PumpUntil([&] {
        return log.HasPrefix(engine::LogLevel::Info, "SdkManager_Game--OnAdClosed,3--thread:");
    }));
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(
        log.Has(engine::LogLevel::Info, "SdkManager_Game--Load2ShowRewsardAd--staticsBean==null"));
    // The log text is compared as it is spelled, so changing the spelling in the bridge means
    // changing it here.
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, "SdkManager_Game--Load2ShowRewsardAd,3"));
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, "SdkManager_Game--OnRewarded,3"));
}

// Many rewarded views, each answered from the native layer's own threads on game time: every
// reward reaches the game once, and the bridge holds no more than it did after the first few
// (under the VM's own checks, -Xcheck:jni, which report any local reference left to pile up).
TEST_P(AndroidProxyTest, TenThousandRewardedShowsEachRewardOnceAndNothingPilesUp) {
    constexpr int kShows = 10000;
    auto& sim = StartOver(GetParam(), {}, /*followGameTime=*/true);
    sdktest::Counter listener;
    mgr().AddAdRewardListener(3, listener.Action());
    int rewards = 0;
    int wrong = 0;
    std::optional<std::size_t> heldEarly;
    for (int show = 1; show <= kShows; ++show) {
        mgr().Load2ShowRewardAd(3, &AdPosition::AD_GAME_OVER, [&, show] {
            ++rewards;
            // Takes show by value, so the callback of show 5 must be the fifth reward. If one were
            // lost or came late, the count and the number would differ and wrong would grow.
            wrong += rewards == show ? 0 : 1;
        });
        // Loaded, shown, rewarded and closed within a few frames of game time.
        for (int frame = 0; frame < 10 && rewards < show; ++frame) {
            // The loop stops as soon as this show is rewarded. If ten frames pass without a
            // reward, the next show replaces the pending callback and the final count falls short.
            Frame();
        }
        if (show == 100) {
            // The reading is optional. When a runtime gives none, both sides of the last
            // comparison become 0.
            heldEarly = sim.BridgeProxies();
        }
    }
    EXPECT_EQ(rewards, kShows);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(listener.hits, kShows);
    EXPECT_EQ(sim.CallsNamed("Load2ShowRewardAd").size(), static_cast<std::size_t>(kShows));
    // Held for Java no more than after the first hundred (proxies of earlier tests may go).
    EXPECT_LE(sim.BridgeProxies().value_or(0), heldEarly.value_or(0));
}

// The runtime name becomes the suffix of each test name, so it must be unique and hold only
// letters, digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Runtimes, AndroidProxyTest,
                         ::testing::ValuesIn(sdktest::StandInRuntimes()),
                         [](const auto& info) { return info.param; });

}  // namespace
