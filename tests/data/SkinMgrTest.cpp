/*
 * Covers how a skin set is chosen and how its skins are unlocked and selected. The set number
 * comes from a remote default, or is 1 for a player who already has a best score, and is then kept
 * in GameData. SkinMgr turns that number into an ordered list, and each Skin in it answers from
 * GameData's largest cube, flags and selected id. This state sits in singletons and in one static
 * source, so the fixture resets them around each test.
 */
#include "data/SkinMgr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/GameData.h"
#include "data/SaveGameManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "framework/EventManager.h"
#include "tests/data/PrefsFixture.h"

namespace {

using UI::Skin::Skin;
using UI::Skin::SkinMgr;
using Vyx::GameData;

class SkinMgrTest : public testsupport::PrefsFixture {
protected:
    void SetUp() override {
        PrefsFixture::SetUp();
        Reset();
    }
    void TearDown() override {
        Reset();
        PrefsFixture::TearDown();
    }
    static void Reset() {
        // The empty source removes whatever an earlier test installed, which is the case
        // WithoutARemoteSourceTheSetIsOne relies on.
        SkinMgr::SetDefaultSceneSource({});
        GameData::ResetInstance();
        Vyx::SaveGameManager::ResetInstance();
        Vyx::EventManager::ResetInstance();
        engine::Engine::Instance().Reset();
    }
    static void RemoteDefault(int value) {
        SkinMgr::SetDefaultSceneSource([value] { return value; });
    }
    // Flattens a list to "id name unlockName unlockNumber; " per skin, so that one string
    // comparison checks order and content together.
    static std::string Describe(const std::vector<Skin>& list) {
        std::string text;
        for (const auto& skin : list) {
            text += std::to_string(skin.Id()) + " " + skin.Name() + " " + skin.UnlockName() + " " +
                    std::to_string(skin.UnlockNumber()) + "; ";
        }
        return text;
    }
};

TEST_F(SkinMgrTest, EachSetListsItsSkinsInDisplayOrder) {
    // Thresholds belong to the position in the list, not to the skin: 春 is free in set 1 but needs
    // 2048 in set 2. Numbers without a set of their own, here 0 and 7, give the list of set 1.
    const std::vector<std::pair<int, std::string>> cases = {
        {1, "1 春 0 0; 2 夏 2048 2048; 3 秋 32k 32768; 4 冬 512k 524288; "},
        {2, "2 夏 0 0; 1 春 2048 2048; 3 秋 32k 32768; 4 冬 512k 524288; "},
        {3, "3 秋 0 0; 1 春 2048 2048; 2 夏 32k 32768; 4 冬 512k 524288; "},
        {4, "4 冬 0 0; 1 春 2048 2048; 3 秋 32k 32768; 2 夏 512k 524288; "},
        {5, "5 纯色 0 0; 1 春 2048 2048; 2 夏 32k 32768; 3 秋 512k 524288; 4 冬 max 1048576; "},
        {0, "1 春 0 0; 2 夏 2048 2048; 3 秋 32k 32768; 4 冬 512k 524288; "},
        {7, "1 春 0 0; 2 夏 2048 2048; 3 秋 32k 32768; 4 冬 512k 524288; "},
    };
    for (const auto& [config, expected] : cases) {
        EXPECT_EQ(Describe(SkinMgr::SkinSet(config)), expected) << config;
    }
}

TEST_F(SkinMgrTest, FirstLaunchTakesTheRemoteDefaultAndSelectsItsFreeSkin) {
    RemoteDefault(3);
    EXPECT_EQ(SkinMgr::SkinId(), 3);
    auto& data = GameData::Instance();
    EXPECT_EQ(data.SkinConfig(), 3);
    EXPECT_EQ(data.SkinId(), 3);
    EXPECT_TRUE(data.IsUnLockSkin(3));
    EXPECT_FALSE(data.IsUnLockSkin(1));

    // Chosen once: a later remote value changes nothing.
    RemoteDefault(5);
    EXPECT_EQ(SkinMgr::GetSkinList().front().Id(), 3);
}

TEST_F(SkinMgrTest, PlayerWithABestScoreGetsSetOne) {
    GameData::Instance().SetBestScore(120);
    RemoteDefault(4);
    EXPECT_EQ(SkinMgr::GetSkinList().front().Id(), 1);
    EXPECT_EQ(GameData::Instance().SkinConfig(), 1);
}

TEST_F(SkinMgrTest, RemoteDefaultOutsideOneToFiveGivesSetOne) {
    for (int remote : {0, 6, -1}) {
        // The choice is made once, so without this reset 6 and -1 would just read back the 1
        // chosen for 0. It also clears the source, so it has to come before RemoteDefault.
        Reset();
        RemoteDefault(remote);
        SkinMgr::GetSkinList();
        EXPECT_EQ(GameData::Instance().SkinConfig(), 1) << remote;
    }
}

TEST_F(SkinMgrTest, WithoutARemoteSourceTheSetIsOne) {
    EXPECT_EQ(SkinMgr::SkinId(), 1);
}

TEST_F(SkinMgrTest, UnlockConditionFollowsTheLargestCube) {
    // 4096 meets the thresholds 0 and 2048 but not 32768 or 524288.
    GameData::Instance().SetUnLockCubeNumber(4096);
    const auto list = SkinMgr::SkinSet(1);
    EXPECT_TRUE(list[0].CanUnLouck());
    EXPECT_TRUE(list[1].CanUnLouck());
    EXPECT_FALSE(list[2].CanUnLouck());
    EXPECT_FALSE(list[3].CanUnLouck());
}

TEST_F(SkinMgrTest, MaxSkinNeedsTheMillionFlagNotTheLargestCube) {
    auto& data = GameData::Instance();
    // Index 4 is the "max" skin with the number 1048576. A cube of 2000000 exceeds that and is
    // still refused; later the flag alone is enough, with the largest cube back at 1.
    const Skin winter = SkinMgr::SkinSet(5)[4];
    data.SetUnLockCubeNumber(2000000);
    EXPECT_FALSE(winter.CanUnLouck());
    EXPECT_FALSE(winter.Unlock());
    data.SetUnLockCubeNumber(1);
    data.SetIsUnLockcubeMax1024k(true);
    EXPECT_TRUE(winter.Unlock());
    EXPECT_TRUE(winter.IsUnlock());
}

TEST_F(SkinMgrTest, UnlockLogsBothLinesOnlyWhenTheConditionHolds) {
    // The observer writes to this local by reference, so it has to be removed before the test
    // returns.
    std::vector<std::string> lines;
    const int id = engine::Log::AddObserver(
        [&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    const auto list = SkinMgr::SkinSet(1);
    // A refused attempt logs the first line only; the second line appears on success, and again on
    // each repeated success.
    EXPECT_FALSE(list[1].Unlock());
    EXPECT_FALSE(list[1].IsUnlock());
    EXPECT_EQ(lines, std::vector<std::string>{"皮肤:解锁：夏"});

    lines.clear();
    GameData::Instance().SetUnLockCubeNumber(2048);
    EXPECT_TRUE(list[1].Unlock());
    EXPECT_TRUE(list[1].Unlock());  // again: still true, nothing changes
    engine::Log::RemoveObserver(id);
    EXPECT_EQ(lines, (std::vector<std::string>{"皮肤:解锁：夏", "皮肤:成功解锁：夏",
                                               "皮肤:解锁：夏", "皮肤:成功解锁：夏"}));
    EXPECT_TRUE(list[1].IsUnlock());
    EXPECT_FALSE(list[2].IsUnlock());
}

TEST_F(SkinMgrTest, SelectNeedsTheConditionButNotTheUnlockedBit) {
    auto& data = GameData::Instance();
    const auto list = SkinMgr::SkinSet(1);
    EXPECT_FALSE(list[2].SelectSkin());
    EXPECT_EQ(data.SkinId(), 0);

    // Exactly 32768 is enough, as the threshold is inclusive. Selecting does not set the unlocked
    // bit, so the skin ends up selected yet not unlocked.
    data.SetUnLockCubeNumber(32768);
    EXPECT_TRUE(list[2].SelectSkin());
    EXPECT_TRUE(list[2].IsSelected());
    EXPECT_FALSE(list[2].IsUnlock());
    EXPECT_FALSE(list[0].IsSelected());
}

}  // namespace
