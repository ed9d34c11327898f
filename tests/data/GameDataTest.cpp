/*
 * Checks the game's data object: its defaults, the events its setters raise, its skin flags, its
 * resets and its link to the stored record. GameData works on the SaveData held by the save-game
 * manager, so tests prepare or inspect that record through Record() and act through Data(). Events
 * travel over the shared EventManager into an EventRecorder, which keeps them in order. All of
 * these are singletons, so the fixture resets them around each test, after the private preference
 * store is in place and before it is taken away.
 */
#include "data/GameData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/SaveGameManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "framework/EventKey.h"
#include "framework/EventManager.h"
#include "tests/data/PrefsFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Vyx::GameData;
using Event = std::pair<std::string, int>;

const std::string KEY = "PlayerPrefs_Persist_Data_SaveData";

/// Listens on the bus and keeps every event of the game data in the order raised.
class EventRecorder {
public:
    EventRecorder() {
        for (const char* key : {Vyx::EventKey::ScoreChange, Vyx::EventKey::BestScoreChange,
                                Vyx::EventKey::ShotCubeCountChange, Vyx::EventKey::BombChange,
                                Vyx::EventKey::MagentChange}) {
            // The listener captures this, so the recorder must stay alive and in place for as long
            // as events may be raised.
            Vyx::EventManager::AddListener(
                key, Vyx::CallBackFunc(this, key, [this, key](const Vyx::EventData& data) {
                    // No expected event carries -999, so that value would stand out in a failed
                    // comparison.
                    events.emplace_back(key, data.AsInt(-999));
                }));
        }
    }
    // Swapping in an empty list means the next Take shows just the events raised since this one.
    std::vector<Event> Take() { return std::exchange(events, {}); }

    std::vector<Event> events;
};

class GameDataTest : public testsupport::PrefsFixture {
protected:
    // The store has to be switched first, so that singletons created later read this test's folder
    // and not the store of an earlier test.
    void SetUp() override {
        PrefsFixture::SetUp();
        ResetSingletons();
    }
    // Runs in the opposite order to SetUp: the singletons go while their store still exists. The
    // network clock is cleared because a test may have installed a lambda that refers to its own
    // local variable.
    void TearDown() override {
        ResetSingletons();
        GameData::SetNetworkClock({});
        PrefsFixture::TearDown();
    }
    static void ResetSingletons() {
        GameData::ResetInstance();
        engine::Engine::Instance().Reset();  // takes the save-game manager down with it
        Vyx::EventManager::ResetInstance();
    }
    static GameData& Data() { return GameData::Instance(); }
    // Gives the live record itself, so a test can write fields without passing through the setters
    // and without raising events.
    static Vyx::SaveData& Record() {
        return *Vyx::SaveGameManager::Instance().GetSaveGame<Vyx::SaveData>();
    }
    // Reads the raw word, which lets the skin tests check the stored bits apart from what
    // IsUnLockSkin reports.
    static int SkinFlag() { return Record().unLockSkinFlag; }
};

TEST_F(GameDataTest, AFirstLaunchReadsTheDefaults) {
    const GameData& data = Data();
    EXPECT_TRUE(data.IsFirstLogin());
    EXPECT_EQ(data.CubeNumber(), 1);
    EXPECT_EQ(data.UnLockCubeNumber(), 1);
    EXPECT_TRUE(data.IsVibrate());
    EXPECT_TRUE(data.IsFirstMerge128() && data.IsFirstMerge256() && data.IsFirstCreate2048() &&
                data.IsFirstCreate32768() && data.IsFirstCreate524288());
    EXPECT_EQ(data.CurNormalMatrixIndex(), -1);
    EXPECT_EQ(data.CurHighMatrixIndex(), -1);
    // One sum covers seven counters that should each start at 0.
    EXPECT_EQ(data.Score() + data.BestScore() + data.ShotCubeCount() + data.BombCount() +
                  data.MagentCount() + data.HistroyPlayTime() + data.TodayPlayTime(),
              0);
    EXPECT_EQ(data.SkinConfig(), 0);
    EXPECT_EQ(data.SkinId(), 0);
    for (int id = 0; id < 32; ++id) {
        EXPECT_FALSE(data.IsUnLockSkin(id)) << id;
    }
    EXPECT_THAT(data.CubeMatrixData(), IsEmpty());
    EXPECT_EQ(data.PlayerItemType(), Vyx::ItemType::Cube);
}

// A listener to ScoreChange can therefore already read the new best. A score below the best, or
// equal to it, raises ScoreChange alone.
TEST_F(GameDataTest, BeatingTheBestRaisesBestScoreChangeBeforeScoreChange) {
    Data().SetBestScore(100);
    EventRecorder recorder;
    Data().SetScore(120);
    EXPECT_EQ(Data().BestScore(), 120);
    EXPECT_EQ(Data().Score(), 120);
    EXPECT_THAT(recorder.Take(),
                ElementsAre(Event{"BestScoreChange", 120}, Event{"ScoreChange", 120}));
    Data().SetScore(50);
    Data().SetScore(120);  // equal to the best: no new best
    EXPECT_THAT(recorder.Take(), ElementsAre(Event{"ScoreChange", 50}, Event{"ScoreChange", 120}));
    EXPECT_EQ(Data().BestScore(), 120);
}

// BestScoreChange and ShotCubeCountChange carry the new value, while the bomb and magent events
// carry the difference. Bombs going 0, 2, 1, 1 announce 2, -1 and 0, so a setter raises its event
// even when nothing changed.
TEST_F(GameDataTest, CountSettersRaiseTheirEvents) {
    EventRecorder recorder;
    Data().SetBestScore(0);  // unchanged, still announced
    Data().SetShotCubeCount(4);
    Data().SetBombCount(2);
    Data().SetBombCount(1);
    Data().SetBombCount(1);
    Data().SetMagentCount(3);
    Data().SetMagentCount(0);
    EXPECT_THAT(recorder.Take(),
                ElementsAre(Event{"BestScoreChange", 0}, Event{"ShotCubeCountChange", 4},
                            Event{"BombChange", 2}, Event{"BombChange", -1}, Event{"BombChange", 0},
                            Event{"MagentChange", 3}, Event{"MagentChange", -3}));
    EXPECT_EQ(Data().BombCount(), 1);
    EXPECT_EQ(Data().MagentCount(), 0);
}

TEST_F(GameDataTest, StockDifferenceSaturatesInsteadOfOverflowing) {
    EventRecorder recorder;
    Data().SetBombCount(-2147483647 - 1);
    // The step from the smallest int to the largest is 4294967295, which does not fit an int, so
    // the event carries the largest int instead.
    Data().SetBombCount(2147483647);
    EXPECT_EQ(recorder.Take().back(), (Event{"BombChange", 2147483647}));
}

TEST_F(GameDataTest, CubeNumberRaisesButNeverLowersTheLargestEver) {
    Data().SetCubeNumber(2048);
    EXPECT_EQ(Data().UnLockCubeNumber(), 2048);
    Data().SetCubeNumber(0);
    EXPECT_EQ(Data().CubeNumber(), 0);
    EXPECT_EQ(Data().UnLockCubeNumber(), 2048);
    Data().SetCubeNumber(4096);
    EXPECT_EQ(Data().CubeNumber(), 4096);
    EXPECT_EQ(Data().UnLockCubeNumber(), 4096);
}

TEST_F(GameDataTest, CurMatrixIndexUsesTheNormalIndexOnlyForTypeOne) {
    struct Case {
        int type;
        int normal;
        int high;
    };
    for (const Case c : {Case{1, 7, -1}, Case{0, -1, 7}, Case{2, -1, 7}, Case{-1, -1, 7}}) {
        // A reset puts both indexes back to -1, so each case shows which of the two was written
        // and that the other was left alone.
        ResetSingletons();
        // The type must be set before the index, because the index setter chooses its field by the
        // current type.
        Data().SetCurMatrixType(c.type);
        Data().SetCurMatrixIndex(7);
        EXPECT_EQ(Data().CurNormalMatrixIndex(), c.normal) << c.type;
        EXPECT_EQ(Data().CurHighMatrixIndex(), c.high) << c.type;
        EXPECT_EQ(Data().CurMatrixIndex(), 7) << c.type;
    }
}

// Skin n owns bit n: unlocking 3 gives 8, adding 1 gives 10, and locking 3 again leaves 2.
TEST_F(GameDataTest, SkinFlagsAreBitsOfTheSkinIds) {
    Data().unLockSkin(3);
    EXPECT_EQ(SkinFlag(), 8);
    EXPECT_TRUE(Data().IsUnLockSkin(3));
    EXPECT_FALSE(Data().IsUnLockSkin(2));
    Data().unLockSkin(1);
    Data().relockSkin(3);
    EXPECT_FALSE(Data().IsUnLockSkin(3));
    EXPECT_TRUE(Data().IsUnLockSkin(1));
    EXPECT_EQ(SkinFlag(), 2);
}

// Id 31 sets the sign bit, which turns the word into the smallest int, yet the skin still reads as
// locked. Ids outside 0 to 31 have no bit in the word: they log a warning and leave it as it was.
TEST_F(GameDataTest, TheSignBitAndIdsOutsideTheWordAreNeverReportedUnlocked) {
    Data().unLockSkin(31);
    EXPECT_EQ(SkinFlag(), -2147483647 - 1);
    EXPECT_FALSE(Data().IsUnLockSkin(31));
    engine::LogCapture log;
    for (const int id : {32, -1, 40}) {
        Data().unLockSkin(id);
        Data().relockSkin(id);
        EXPECT_FALSE(Data().IsUnLockSkin(id)) << id;
    }
    EXPECT_EQ(SkinFlag(), -2147483647 - 1);
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "GameData: skin id 32 is out of range"));
}

TEST_F(GameDataTest, ResetDataStartsAGameAndLeavesTotalsAlone) {
    Record().bestScore = 500;
    Record().score = 300;
    Record().shotCubeCount = 9;
    Record().shotBombCount = Record().shotMagentCount = Record().mergeCubeCount = 4;
    Record().shotCubeToTalCount = Record().mergeCubeTotalCount = 40;
    Record().bombCount = 2;
    Record().cubeNumber = 256;
    Record().todayPlayTime = 3;
    Record().isGameOver = true;
    Record().isFirstMerge128 = Record().isFirstMerge256 = false;
    EventRecorder recorder;
    // Two calls show that each one counts a game in the history and raises its own pair of events.
    // BestScoreChange is not among them, since the best of 500 stays.
    Data().ResetData();
    Data().ResetData();
    EXPECT_THAT(recorder.Take(),
                ElementsAre(Event{"ScoreChange", 0}, Event{"ShotCubeCountChange", 0},
                            Event{"ScoreChange", 0}, Event{"ShotCubeCountChange", 0}));
    EXPECT_EQ(Data().HistroyPlayTime(), 2);
    EXPECT_EQ(Data().Score(), 0);
    EXPECT_EQ(Data().BestScore(), 500);
    EXPECT_EQ(Data().ShotBombCount() + Data().ShotMagentCount() + Data().MergeCubeCount(), 0);
    EXPECT_FALSE(Data().IsGameOver());
    EXPECT_TRUE(Data().IsFirstMerge128());
    EXPECT_TRUE(Data().IsFirstMerge256());
    EXPECT_EQ(Data().ShotCubeTotalCount(), 40);
    EXPECT_EQ(Data().MergeCubeTotalCount(), 40);
    EXPECT_EQ(Data().BombCount(), 2);
    EXPECT_EQ(Data().CubeNumber(), 256);
    EXPECT_EQ(Data().TodayPlayTime(), 3);
}

TEST_F(GameDataTest, GamesStartedStopsAtTheLimitInsteadOfWrapping) {
    // One more would overflow the int, so the counter stays at its largest value.
    Record().historyPlayTime = 2147483647;
    Data().ResetData();
    EXPECT_EQ(Data().HistroyPlayTime(), 2147483647);
}

TEST_F(GameDataTest, TheDailyResetClearsOnlyTodaysGames) {
    Record().todayPlayTime = 5;
    Record().historyPlayTime = 8;
    Record().score = 70;
    EventRecorder recorder;
    Data().ResetGameData();
    EXPECT_EQ(Data().TodayPlayTime(), 0);
    EXPECT_EQ(Data().HistroyPlayTime(), 8);
    EXPECT_EQ(Data().Score(), 70);
    EXPECT_THAT(recorder.Take(), IsEmpty());
}

TEST_F(GameDataTest, ServerTimeIsZeroUntilTheNetworkTimeIsKnown) {
    EXPECT_EQ(Data().ServerTime(), 0);
    std::optional<std::int64_t> network;
    // The lambda holds a reference, so the later assignment to network is seen without installing
    // the clock again. Both having no clock and having a clock without a time give 0.
    GameData::SetNetworkClock([&network] { return network; });
    EXPECT_EQ(Data().ServerTime(), 0);
    network = 1766444400000;
    EXPECT_EQ(Data().ServerTime(), 1766444400000);
}

TEST_F(GameDataTest, WorksOnTheStoredRecordAndItsChangesReachTheNextSave) {
    // The text must be in the store before the first call to Data(), which is when the record gets
    // read.
    engine::PlayerPrefs::SetString(KEY, R"({"bestScore":100,"bombCount":1})");
    EXPECT_EQ(Data().BestScore(), 100);
    Data().SetBombCount(3);
    // CubeMatrixData hands out the record's own list, so a cube added here is part of the next
    // save.
    Data().CubeMatrixData().emplace_back(16, 0.5f, 0.5f, 3.0f, 0.0f, 45.0f, 0.0f);
    EXPECT_EQ(Record().bombCount, 3);
    Vyx::SaveGameManager::Instance().Save();
    // Load builds a separate record from the stored text, so these checks cover what was written
    // and not the record still in memory.
    const Vyx::SaveData stored = Vyx::SaveData::Load();
    EXPECT_EQ(stored.bestScore, 100);
    EXPECT_EQ(stored.bombCount, 3);
    ASSERT_EQ(stored.cubeMatrixData.size(), 1u);
    EXPECT_EQ(stored.cubeMatrixData[0].num, 16);
}

TEST_F(GameDataTest, RegisteringARecordTypeTwiceLogsAndKeepsTheFirst) {
    Vyx::SaveGameManager& manager = Vyx::SaveGameManager::Instance();
    manager.AddSaveGame<Vyx::SaveData>();
    // The 42 marks the first record; a replacement would come back with the default score of 0.
    manager.GetSaveGame<Vyx::SaveData>()->score = 42;
    engine::LogCapture log;
    manager.AddSaveGame<Vyx::SaveData>();
    EXPECT_TRUE(log.Has(engine::LogLevel::Error,
                        "SaveGameManager: record type SaveData is already registered"));
    EXPECT_EQ(manager.GetSaveGame<Vyx::SaveData>()->score, 42);
}

}  // namespace
