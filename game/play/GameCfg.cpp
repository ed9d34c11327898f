/*
 * Picks what stands on the lane and what the player shoots next. GetCubeMatrix advances the row
 * position of a formation type and decodes that row's cell codes into layers; the type and
 * position live in GameData, where CurrentRow finds them again when GetCubeNumber needs the row's
 * opening numbers. Both entry points group the table on first use. Each number handed out is
 * remembered in randomNumber and steers the next, so GetCubeNumber changes state on every call.
 */
#include "game/play/GameCfg.h"

#include <algorithm>
#include <bit>
#include <string>

#include "data/GameData.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "game/play/PlayHooks.h"
#include "tables/CubeMatrixSettings.h"

namespace Vyx {
namespace {

constexpr int kDefaultDegree = 2;
constexpr int kDefaultGuideWay = 3;
constexpr int kDefaultReward = 1;
// Shots 0 to 4 take the row's own numbers, 5 to 19 alternate, 20 to 49 draw from four candidates
// and later ones from six.
constexpr int kOpeningCount = 5;
constexpr int kAlternateUntil = 20;
constexpr int kWideDrawFrom = 50;
constexpr float kLayerPitch = 1.04f;
constexpr float kStep = 0.104f;
// A table cell never asks for more than the largest cube.
constexpr int kLargestExponent = std::bit_width(static_cast<unsigned>(kLargestCubeNumber)) - 1;

int ReadSwitch(const std::function<int()>& hook, int fallback) {
    return hook ? hook() : fallback;
}

}  // namespace

int GameCfg::Degree() {
    const int degree = ReadSwitch(PlayHooks::Get().gameDifficulty, kDefaultDegree);
    // PhysicsMgr indexes a three-entry table with Degree() - 1, so an answer such as 0 or 4 must
    // become the default here.
    return degree >= 1 && degree <= 3 ? degree : kDefaultDegree;
}

int GameCfg::GuideWay() {
    return ReadSwitch(PlayHooks::Get().propsGuide, kDefaultGuideWay);
}

int GameCfg::Reward_128_256() {
    return ReadSwitch(PlayHooks::Get().reward128_256, kDefaultReward);
}

void GameCfg::InitCubeMatrixData() {
    if (init) {
        return;
    }
    init = true;
    for (const auto& row : AppSettings::CubeMatrixSettings::GetAll()) {
        // The map keeps addresses, not copies: the rows must stay in place for as long as the map
        // is used.
        cubeMatrixDic[row.type].push_back(&row);
    }
}

int GameCfg::UpdateMatrixTypeAndIndex(int matrixType) {
    GameData& gameData = GameData::Instance();
    gameData.SetCurMatrixType(matrixType);
    const auto found = cubeMatrixDic.find(matrixType);
    const int count = found == cubeMatrixDic.end() ? 0 : static_cast<int>(found->second.size());
    // A stored position past the end (a shorter table than last time) starts over as well.
    const int current = gameData.CurMatrixIndex();
    // With three rows, a stored -1 gives 0, 0 gives 1, and 2 wraps to 0. A type without rows also
    // yields 0, so callers must check for rows before indexing.
    const int index = current >= -1 && current < count - 1 ? current + 1 : 0;
    gameData.SetCurMatrixIndex(index);
    return index;
}

// The decimal digits read, from the right, as two for the exponent, two for side, two for depth,
// and the rest for the layer. Code 1102003 is layer 1, depth 10, side 20, exponent 3: a cube of 8
// at about (0.06, 1.00, 4.25). Exponent 0 marks a wildcard.
std::pair<int, CubeMatrix> GameCfg::DecodeCell(int code) {
    const int layer = code / 1000000;
    const int depth = (code % 1000000) / 10000;
    const int side = (code % 10000) / 100;
    const int exponent = code % 100;
    const int number =
        exponent >= 1 ? (1 << std::min(exponent, kLargestExponent)) : WildcardNumber();
    const engine::Vector3 position{static_cast<float>(side) * kStep - 2.02f,
                                   static_cast<float>(layer) * kLayerPitch - 0.04f,
                                   5.29f - static_cast<float>(depth) * kStep};
    return {layer, CubeMatrix(number, position, engine::Vector3::zero())};
}

int GameCfg::WildcardNumber() {
    const int largest = GameData::Instance().UnLockCubeNumber();
    // Half the largest number: 64 gives 32. A largest of 1048576 would give 524288, so it drops to
    // 262144 instead; 0 or 2 is raised to 2, the smallest cube.
    int number = largest / 2;
    if (number == 524288) {
        number = largest / 4;
    }
    return std::max(number, 2);
}

CubeMatrixLayers GameCfg::GetCubeMatrix(int matrixType) {
    InitCubeMatrixData();
    const int index = UpdateMatrixTypeAndIndex(matrixType);
    CubeMatrixLayers layers;
    const auto found = cubeMatrixDic.find(matrixType);
    if (found == cubeMatrixDic.end() || found->second.empty()) {
        engine::Log::Error("GameCfg: no formation of type " + std::to_string(matrixType) +
                           " in CubeMatrix; the game starts on an empty lane");
        return layers;
    }
    for (const int code : found->second[static_cast<size_t>(index)]->matrix) {
        auto [layer, record] = DecodeCell(code);
        auto slot = std::find_if(layers.begin(), layers.end(), [layer = layer](const auto& entry) {
            return entry.first == layer;
        });
        if (slot == layers.end()) {
            layers.emplace_back(layer, std::vector<CubeMatrix>{});
            // Growing the vector invalidates its iterators, so the slot is looked up again.
            slot = std::prev(layers.end());
        }
        slot->second.push_back(record);
    }
    return layers;
}

// Needs the grouping to be done already. Null when the stored type has no rows or the stored
// position lies outside them.
const AppSettings::CubeMatrixSetting* GameCfg::CurrentRow() {
    const GameData& gameData = GameData::Instance();
    const auto found = cubeMatrixDic.find(gameData.CurMatrixType());
    const int index = gameData.CurMatrixIndex();
    if (found == cubeMatrixDic.end() || index < 0 ||
        index >= static_cast<int>(found->second.size())) {
        return nullptr;
    }
    return found->second[static_cast<size_t>(index)];
}

int GameCfg::OpeningNumber(int shotCount) {
    const AppSettings::CubeMatrixSetting* row = CurrentRow();
    if (row == nullptr || shotCount < 0 || shotCount >= static_cast<int>(row->number.size())) {
        engine::Log::Error("GameCfg: the current formation has no opening number " +
                           std::to_string(shotCount + 1) + "; handing out 2 and 4 in turn");
        return AlternatingNumber();
    }
    return row->number[static_cast<size_t>(shotCount)];
}

int GameCfg::AlternatingNumber() {
    // Anything but 2 is followed by 2, so the sequence settles into 2, 4, 2 whatever came before.
    return randomNumber == 2 ? 4 : 2;
}

int GameCfg::DrawNumber(int shotCount) {
    const int candidates = shotCount < kWideDrawFrom ? 4 : 6;
    int number = randomNumber;
    // Redraws until the number differs from the last one, so no number comes twice running. The
    // range's upper bound has to be exclusive, since 6 is one past the last candidate.
    while (number == randomNumber) {
        number = numbers[static_cast<size_t>(engine::Random::Range(0, candidates))];
    }
    return number;
}

int GameCfg::GetCubeNumber() {
    InitCubeMatrixData();
    const int shotCount = GameData::Instance().ShotCubeCount();
    int number = 0;
    if (shotCount < kOpeningCount) {
        number = OpeningNumber(shotCount);
    } else if (shotCount < kAlternateUntil) {
        number = AlternatingNumber();
    } else {
        number = DrawNumber(shotCount);
    }
    randomNumber = number;
    return number;
}

void GameCfg::ResetForTests() {
    init = false;
    randomNumber = 0;
    // Clearing must go with the init reset, or the next grouping would append every row a second
    // time.
    cubeMatrixDic.clear();
}

}  // namespace Vyx
