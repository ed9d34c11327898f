/*
 * Checks that a save that fails for want of disk space loses nothing. The test saves 40, makes the
 * write fail while saving 90, then lifts the fault and saves again. After each save it reads the
 * file through a second store, so the live data and the data on disk are compared separately.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <utility>

#include "data/GameData.h"
#include "data/SaveData.h"
#include "data/SaveGameManager.h"
#include "engine/AtomicFile.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "framework/EventManager.h"
#include "tests/data/PrefsFixture.h"

namespace {

using engine::LogLevel;
using Vyx::GameData;
using Vyx::SaveGameManager;

class SaveRetryTest : public testsupport::PrefsFixture {
protected:
    void SetUp() override {
        PrefsFixture::SetUp();
        ResetSingletons();
    }
    void TearDown() override {
        // The fault is set through a free function and outlives the fixture; left in place, it
        // would fail the saves of later tests.
        engine::SetWriteFaultForTests({});
        ResetSingletons();
        PrefsFixture::TearDown();
    }
    static void ResetSingletons() {
        GameData::ResetInstance();
        engine::Engine::Instance().Reset();
        Vyx::EventManager::ResetInstance();
    }
    // What a fresh process would load from the disk now.
    int BestScoreOnDisk() const {
        const engine::PreferenceStore disk(dir_ / "prefs.json");
        // Load reads through PlayerPrefs, so the live store is moved out before the disk's one
        // takes its place; the other order would overwrite the values not yet saved.
        engine::PreferenceStore current = std::move(engine::PlayerPrefs::Store());
        engine::PlayerPrefs::Use(disk);
        const int best = Vyx::SaveData::Load().bestScore;
        engine::PlayerPrefs::Use(std::move(current));
        return best;
    }
};

TEST_F(SaveRetryTest, AFailedSaveIsLoggedPlayGoesOnAndTheNextPauseWritesTheRecord) {
    GameData::Instance().SetBestScore(40);
    SaveGameManager::Instance().Save();
    ASSERT_EQ(BestScoreOnDisk(), 40);

    GameData::Instance().SetBestScore(90);
    engine::SetWriteFaultForTests(
        [](engine::WriteStep step) { return step == engine::WriteStep::Write ? ENOSPC : 0; });
    engine::LogCapture log;
    SaveGameManager::Instance().Save();  // a pause on a full disk
    EXPECT_TRUE(log.HasPrefix(LogLevel::Error, "velbrook Save存档数据出错:"));
    EXPECT_TRUE(log.HasPrefix(LogLevel::Error, "preference store not saved: cannot write "));
    EXPECT_EQ(BestScoreOnDisk(), 40) << "the old record stays on disk";
    EXPECT_EQ(GameData::Instance().BestScore(), 90) << "play goes on with the record in memory";

    engine::SetWriteFaultForTests({});
    // Only the score changes here, so the 90 that reaches the disk is the one the failed save left
    // in memory.
    GameData::Instance().SetScore(12);
    SaveGameManager::Instance().Save();  // the next pause
    EXPECT_EQ(BestScoreOnDisk(), 90);
    const engine::PreferenceStore disk(dir_ / "prefs.json");
    EXPECT_EQ(disk.GetString(Vyx::SaveData::KEY()),
              engine::PlayerPrefs::GetString(Vyx::SaveData::KEY()));
}

}  // namespace
