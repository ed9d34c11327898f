#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "data/CubeMatrix.h"
#include "data/ItemType.h"
#include "data/SaveData.h"
#include "framework/Singleton.h"

namespace Vyx {

/// value + delta, held at the ends of the int range instead of wrapping: stored counters come
/// from outside and may already stand at a limit.
constexpr int SaturatedAdd(int value, int delta) {
    const std::int64_t sum = std::int64_t{value} + delta;
    return sum > std::numeric_limits<int>::max()   ? std::numeric_limits<int>::max()
           : sum < std::numeric_limits<int>::min() ? std::numeric_limits<int>::min()
                                                   : static_cast<int>(sum);
}

/// The one way game code reads and changes player state. A thin facade over the player record
/// held by the save-game manager: every change here is part of the next save, and GameData never
/// saves by itself. Some setters raise events on the bus, synchronously. Main thread only.
class GameData : public Singleton<GameData> {
public:
    /// The trusted network time in milliseconds, or nothing before the SDK layer has it. The SDK
    /// layer installs it at start-up; without one, ServerTime is 0.
    using NetworkClock = std::function<std::optional<std::int64_t>()>;
    static void SetNetworkClock(NetworkClock clock);

    /// Raises UnLockCubeNumber along with it; never lowers it.
    int CubeNumber() const { return saveData->cubeNumber; }
    void SetCubeNumber(int value);

    int UnLockCubeNumber() const { return saveData->unLockCubeNumber; }
    void SetUnLockCubeNumber(int value) { saveData->unLockCubeNumber = value; }

    bool IsUnLockcubeMax1024k() const { return saveData->IsUnLockcubeMax1024k; }
    void SetIsUnLockcubeMax1024k(bool value) { saveData->IsUnLockcubeMax1024k = value; }

    /// Raises "BestScoreChange" first when the best is beaten, then "ScoreChange".
    int Score() const { return saveData->score; }
    void SetScore(int value);

    /// Raises "BestScoreChange" on every set, changed or not.
    int BestScore() const { return saveData->bestScore; }
    void SetBestScore(int value);

    int HistroyPlayTime() const { return saveData->historyPlayTime; }
    void SetHistroyPlayTime(int value) { saveData->historyPlayTime = value; }

    /// Raises "ShotCubeCountChange".
    int ShotCubeCount() const { return saveData->shotCubeCount; }
    void SetShotCubeCount(int value);

    int Localization() const { return saveData->localization; }
    void SetLocalization(int value) { saveData->localization = value; }

    bool IsFirstMerge128() const { return saveData->isFirstMerge128; }
    void SetIsFirstMerge128(bool value) { saveData->isFirstMerge128 = value; }
    bool IsFirstMerge256() const { return saveData->isFirstMerge256; }
    void SetIsFirstMerge256(bool value) { saveData->isFirstMerge256 = value; }
    bool IsFirstCreate2048() const { return saveData->isFirstCreate2048; }
    void SetIsFirstCreate2048(bool value) { saveData->isFirstCreate2048 = value; }
    bool IsFirstCreate32768() const { return saveData->isFirstCreate32768; }
    void SetIsFirstCreate32768(bool value) { saveData->isFirstCreate32768 = value; }
    bool IsFirstCreate524288() const { return saveData->isFirstCreate524288; }
    void SetIsFirstCreate524288(bool value) { saveData->isFirstCreate524288 = value; }

    bool IsGameOver() const { return saveData->isGameOver; }
    void SetIsGameOver(bool value) { saveData->isGameOver = value; }

    int ShotCubeTotalCount() const { return saveData->shotCubeToTalCount; }
    void SetShotCubeTotalCount(int value) { saveData->shotCubeToTalCount = value; }
    int ShotBombCount() const { return saveData->shotBombCount; }
    void SetShotBombCount(int value) { saveData->shotBombCount = value; }
    int ShotBombTotalCount() const { return saveData->shotBombTotalCount; }
    void SetShotBombTotalCount(int value) { saveData->shotBombTotalCount = value; }
    int ShotMagentCount() const { return saveData->shotMagentCount; }
    void SetShotMagentCount(int value) { saveData->shotMagentCount = value; }
    int ShotMagentTotalCount() const { return saveData->shotMagentTotalCount; }
    void SetShotMagentTotalCount(int value) { saveData->shotMagentTotalCount = value; }
    int MergeCubeCount() const { return saveData->mergeCubeCount; }
    void SetMergeCubeCount(int value) { saveData->mergeCubeCount = value; }
    int MergeCubeTotalCount() const { return saveData->mergeCubeTotalCount; }
    void SetMergeCubeTotalCount(int value) { saveData->mergeCubeTotalCount = value; }

    bool IsVibrate() const { return saveData->isVibrate; }
    void SetIsVibrate(bool value) { saveData->isVibrate = value; }

    int SkinConfig() const { return saveData->SkinConfig; }
    void SetSkinConfig(int value) { saveData->SkinConfig = value; }
    int SkinId() const { return saveData->skinId; }
    void SetSkinId(int value) { saveData->skinId = value; }

    /// Raise "BombChange" / "MagentChange" with the new count minus the old one.
    int BombCount() const { return saveData->bombCount; }
    void SetBombCount(int value);
    int MagentCount() const { return saveData->magentCount; }
    void SetMagentCount(int value);
    /// Writes every record as if one more bomb or magnet were in stock (saturating), then puts
    /// the live stock back as it was, telling no one: a power-up launched but not yet gone off
    /// is stored as unspent while the live game goes on with it. Merges begun but not yet
    /// scored (`mergesToCome`, their new numbers) are written as scored and counted, the same way.
    void SaveWithOneMoreInStock(ItemType kind, const std::vector<int>& mergesToCome = {});

    int CurNormalMatrixIndex() const { return saveData->curNormalMaritxIndex; }
    void SetCurNormalMatrixIndex(int value) { saveData->curNormalMaritxIndex = value; }
    int CurHighMatrixIndex() const { return saveData->curHighMatrixIndex; }
    void SetCurHighMatrixIndex(int value) { saveData->curHighMatrixIndex = value; }
    int CurMatrixType() const { return saveData->curMatrixType; }
    void SetCurMatrixType(int value) { saveData->curMatrixType = value; }

    /// The index within the current formation list: the normal index for type 1, otherwise the
    /// high one.
    int CurMatrixIndex() const;
    void SetCurMatrixIndex(int value);

    bool IsFirstLogin() const { return saveData->isFirstLogin; }
    void SetIsFirstLogin(bool value) { saveData->isFirstLogin = value; }

    bool isLastRewardBomb() const { return saveData->lastRewardBomb; }
    void SetIsLastRewardBomb(bool value) { saveData->lastRewardBomb = value; }

    /// The snapshot of resting cubes; the cube field fills and empties it in place.
    std::vector<CubeMatrix>& CubeMatrixData() { return saveData->cubeMatrixData; }
    const std::vector<CubeMatrix>& CubeMatrixData() const { return saveData->cubeMatrixData; }
    void SetCubeMatrixData(std::vector<CubeMatrix> value) {
        saveData->cubeMatrixData = std::move(value);
    }

    int PlayerNumber() const { return saveData->playerNumber; }
    void SetPlayerNumber(int value) { saveData->playerNumber = value; }
    ItemType PlayerItemType() const { return saveData->playerItemType; }
    void SetPlayerItemType(ItemType value) { saveData->playerItemType = value; }

    bool IsFinishEvaluateGuide10() const { return saveData->isFinishEvaluateGuide10; }
    void SetIsFinishEvaluateGuide10(bool value) { saveData->isFinishEvaluateGuide10 = value; }
    bool IsFinishEvaluateGuide14() const { return saveData->isFinishEvaluateGuide14; }
    void SetIsFinishEvaluateGuide14(bool value) { saveData->isFinishEvaluateGuide14 = value; }
    bool IsFinishEvaluateGuide() const { return saveData->isFinishEvaluateGuide; }
    void SetIsFinishEvaluateGuide(bool value) { saveData->isFinishEvaluateGuide = value; }

    int TodayPlayTime() const { return saveData->todayPlayTime; }
    void SetTodayPlayTime(int value) { saveData->todayPlayTime = value; }

    /// The network time now, 0 until the SDK layer has obtained it (never the device clock).
    std::int64_t ServerTime() const;

    std::int64_t LastRecordTimeStamp() const { return saveData->lastRecordTimeStamp; }
    void SetLastRecordTimeStamp(std::int64_t value) { saveData->lastRecordTimeStamp = value; }

    bool HasShowBombGuide() const { return saveData->hasShowBombGuide; }
    void SetHasShowBombGuide(bool value) { saveData->hasShowBombGuide = value; }
    bool HasShowMagentGuide() const { return saveData->hasShowMagentGuide; }
    void SetHasShowMagentGuide(bool value) { saveData->hasShowMagentGuide = value; }
    bool HasUseBomb() const { return saveData->hasUseBomb; }
    void SetHasUseBomb(bool value) { saveData->hasUseBomb = value; }
    bool HasUseMagent() const { return saveData->hasUseMagent; }
    void SetHasUseMagent(bool value) { saveData->hasUseMagent = value; }

    /// Skin ids are bits 0 to 31 of the unlocked set; other ids are refused with a warning.
    void unLockSkin(int id);
    void relockSkin(int id);
    /// Bit 31 is never reported: the masked word is read as a signed value.
    bool IsUnLockSkin(int id) const;

    /// Start of a new game: score and per-game counters cleared, one more game counted.
    void ResetData();
    /// The daily reset: only the games-started-today counter.
    void ResetGameData();

private:
    friend class Singleton<GameData>;
    GameData();

    std::shared_ptr<SaveData> saveData;
};

}  // namespace Vyx
