/*
 * Applies changes of player state to the record fetched from the save-game manager at
 * construction. Setters that raise an event write their field first, so a listener reading back
 * sees the new value. SaveWithOneMoreInStock is the one method here that starts a save, and it
 * does so on values altered only for that write. The network clock sits outside the instance in a
 * function-local static, so it can be installed before GameData is first built.
 */
#include "data/GameData.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "data/SaveGameManager.h"
#include "engine/Log.h"
#include "framework/EventKey.h"
#include "framework/EventManager.h"

namespace Vyx {

namespace {

constexpr int SKIN_BITS = 32;

GameData::NetworkClock& NetworkClockSlot() {
    static GameData::NetworkClock clock;
    return clock;
}

// A change of stock as the event payload; a corrupted record must not overflow it.
int Difference(int newValue, int oldValue) {
    // Widened before subtracting: going from -2 to 2147483647 is a change of 2147483649, which is
    // then held at 2147483647.
    const std::int64_t delta = std::int64_t{newValue} - oldValue;
    return static_cast<int>(std::clamp<std::int64_t>(delta, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

// The range is tested before the shift because shifting a 32-bit word by a negative count, or by
// 32 or more, is undefined. Id 5 gives 32.
std::optional<std::uint32_t> SkinBit(int id) {
    if (id < 0 || id >= SKIN_BITS) {
        engine::Log::Warning("GameData: skin id " + std::to_string(id) + " is out of range");
        return std::nullopt;
    }
    return std::uint32_t{1} << id;
}

}  // namespace

GameData::GameData() : saveData(SaveGameManager::Instance().GetSaveGame<SaveData>()) {}

void GameData::SetNetworkClock(NetworkClock clock) {
    NetworkClockSlot() = std::move(clock);
}

void GameData::SetCubeNumber(int value) {
    saveData->cubeNumber = value;
    // Only ever raises the unlocked number: setting 64 while 128 is unlocked leaves 128.
    if (saveData->unLockCubeNumber < value) {
        saveData->unLockCubeNumber = value;
    }
}

void GameData::SetScore(int value) {
    saveData->score = value;
    // A score equal to the best does not count as beating it, so no best-score event is raised
    // then.
    if (saveData->bestScore < value) {
        SetBestScore(value);
    }
    EventManager::TriggerEvent(EventKey::ScoreChange, value);
}

void GameData::SetBestScore(int value) {
    saveData->bestScore = value;
    EventManager::TriggerEvent(EventKey::BestScoreChange, value);
}

void GameData::SetShotCubeCount(int value) {
    saveData->shotCubeCount = value;
    EventManager::TriggerEvent(EventKey::ShotCubeCountChange, value);
}

void GameData::SetBombCount(int value) {
    // Taken before the field is overwritten; afterwards the old count is gone and the change could
    // not be told.
    const int delta = Difference(value, saveData->bombCount);
    saveData->bombCount = value;
    EventManager::TriggerEvent(EventKey::BombChange, delta);
}

void GameData::SetMagentCount(int value) {
    const int delta = Difference(value, saveData->magentCount);
    saveData->magentCount = value;
    EventManager::TriggerEvent(EventKey::MagentChange, delta);
}

void GameData::SaveWithOneMoreInStock(ItemType kind, const std::vector<int>& mergesToCome) {
    SaveData& data = *saveData;
    // Only these change for the write; the rest of the record is written as it stands.
    const struct {
        std::int32_t score, bestScore, mergeCubeCount, mergeCubeTotalCount, bombCount, magentCount;
    } live{data.score,          data.bestScore, data.mergeCubeCount,
           data.mergeCubeTotalCount, data.bombCount, data.magentCount};
    // With score 100 and merges 8 and 16 to come, 124 is written and both merge counters go up by
    // 2.
    for (const int number : mergesToCome) {
        data.score = SaturatedAdd(data.score, number);
        data.mergeCubeCount = SaturatedAdd(data.mergeCubeCount, 1);
        data.mergeCubeTotalCount = SaturatedAdd(data.mergeCubeTotalCount, 1);
    }
    // Without pending merges the best score is written exactly as it stands, even if it is below
    // the score.
    if (!mergesToCome.empty()) {
        data.bestScore = std::max(data.bestScore, data.score);
    }
    if (kind != ItemType::Cube) {
        int& stock = kind == ItemType::Bomb ? data.bombCount : data.magentCount;
        stock = SaturatedAdd(stock, 1);
    }
    SaveGameManager::Instance().Save();  // logs its failures, never throws
    // Plain assignments instead of the setters, which would trigger score and stock events for a
    // change the live game never had.
    data.score = live.score;
    data.bestScore = live.bestScore;
    data.mergeCubeCount = live.mergeCubeCount;
    data.mergeCubeTotalCount = live.mergeCubeTotalCount;
    data.bombCount = live.bombCount;
    data.magentCount = live.magentCount;
}

int GameData::CurMatrixIndex() const {
    return saveData->curMatrixType == 1 ? saveData->curNormalMaritxIndex
                                        : saveData->curHighMatrixIndex;
}

void GameData::SetCurMatrixIndex(int value) {
    (saveData->curMatrixType == 1 ? saveData->curNormalMaritxIndex : saveData->curHighMatrixIndex) =
        value;
}

std::int64_t GameData::ServerTime() const {
    const NetworkClock& clock = NetworkClockSlot();
    // Calling an empty std::function throws, so a clock not yet installed is answered here. A
    // clock that has no time yet ends as 0 as well.
    if (!clock) {
        return 0;
    }
    return clock().value_or(0);
}

void GameData::unLockSkin(int id) {
    // The bit work is done unsigned so that bit 31 is handled like the others. With flags 5, id 1
    // gives 7; unlocking it again changes nothing.
    if (const auto bit = SkinBit(id)) {
        saveData->unLockSkinFlag =
            static_cast<std::int32_t>(static_cast<std::uint32_t>(saveData->unLockSkinFlag) | *bit);
    }
}

void GameData::relockSkin(int id) {
    if (const auto bit = SkinBit(id)) {
        saveData->unLockSkinFlag =
            static_cast<std::int32_t>(static_cast<std::uint32_t>(saveData->unLockSkinFlag) & ~*bit);
    }
}

bool GameData::IsUnLockSkin(int id) const {
    // A mere question about an id out of range is answered without the warning that unlocking or
    // relocking it logs.
    if (id < 0 || id >= SKIN_BITS) {
        return false;
    }
    const auto masked =
        static_cast<std::uint32_t>(saveData->unLockSkinFlag) & (std::uint32_t{1} << id);
    return static_cast<std::int32_t>(masked) > 0;
}

void GameData::ResetData() {
    // The setters are used for these two so that listeners see the cleared values. Lifetime
    // totals, stocks and the isFirstCreate flags are left alone, and so is a best score of zero or
    // more.
    SetScore(0);
    SetShotCubeCount(0);
    saveData->shotBombCount = 0;
    saveData->shotMagentCount = 0;
    saveData->mergeCubeCount = 0;
    saveData->isGameOver = false;
    saveData->isFirstMerge128 = true;
    saveData->isFirstMerge256 = true;
    SetHistroyPlayTime(SaturatedAdd(HistroyPlayTime(), 1));
}

void GameData::ResetGameData() {
    saveData->todayPlayTime = 0;
}

}  // namespace Vyx
