#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/CubeMatrix.h"
#include "data/ItemType.h"
#include "data/SaveGame.h"

namespace Vyx {

/// The player record. The fields' names and order are those of the stored JSON; GameData is
/// the only code that reads and changes them.
class SaveData : public SaveGame<SaveData> {
public:
    static constexpr std::string_view TYPE_NAME = "SaveData";

    bool isFirstLogin = true;
    std::int32_t cubeNumber = 1;
    std::int32_t unLockCubeNumber = 1;
    bool IsUnLockcubeMax1024k = false;
    std::int32_t score = 0;
    std::int32_t bestScore = 0;
    std::int32_t historyPlayTime = 0;
    std::int32_t shotCubeCount = 0;
    std::int32_t shotCubeToTalCount = 0;
    std::int32_t shotBombCount = 0;
    std::int32_t shotBombTotalCount = 0;
    std::int32_t shotMagentCount = 0;
    std::int32_t shotMagentTotalCount = 0;
    std::int32_t mergeCubeCount = 0;
    std::int32_t mergeCubeTotalCount = 0;
    std::int32_t localization = 0;
    bool isVibrate = true;
    std::int32_t SkinConfig = 0;
    std::int32_t skinId = 0;
    std::int32_t unLockSkinFlag = 0;
    bool isFirstMerge128 = true;
    bool isFirstMerge256 = true;
    bool isFirstCreate2048 = true;
    bool isFirstCreate32768 = true;
    bool isFirstCreate524288 = true;
    std::int32_t bombCount = 0;
    std::int32_t magentCount = 0;
    bool lastRewardBomb = false;
    std::int32_t curNormalMaritxIndex = -1;
    std::int32_t curHighMatrixIndex = -1;
    std::int32_t curMatrixType = 0;
    std::vector<CubeMatrix> cubeMatrixData;
    ItemType playerItemType = ItemType::Cube;
    std::int32_t playerNumber = 0;
    bool isGameOver = false;
    bool isFinishEvaluateGuide10 = false;
    bool isFinishEvaluateGuide14 = false;
    bool isFinishEvaluateGuide = false;
    std::int32_t todayPlayTime = 0;
    std::int64_t lastRecordTimeStamp = 0;
    bool hasShowBombGuide = false;
    bool hasShowMagentGuide = false;
    bool hasUseBomb = false;
    bool hasUseMagent = false;

    /// The record as compact JSON, members in field order.
    std::string ToJson() const;
    /// Overwrites the fields named in `json`; others keep their values. Throws SaveFormatError
    /// on text that is not a JSON object or a member of the wrong kind.
    void ReadJson(std::string_view json);
};

}  // namespace Vyx
