#pragma once

#include <array>
#include <map>
#include <utility>
#include <vector>

#include "data/CubeMatrix.h"

namespace AppSettings {
class CubeMatrixSetting;
}

namespace Vyx {

/// The cubes of one formation by layer, layers in the order they first occur in the row.
using CubeMatrixLayers = std::vector<std::pair<int, std::vector<CubeMatrix>>>;

/// Formation data, the number draw of the next cube and the remote switches play depends on.
/// Static only; main thread.
class GameCfg {
public:
    /// Candidates of the random draw.
    static constexpr std::array<int, 6> numbers{2, 4, 8, 16, 32, 64};

    static int Degree();
    static int GuideWay();
    static int Reward_128_256();

    /// Groups the formation table by type, once.
    static void InitCubeMatrixData();
    /// Moves the current type's stored position on to the next row, wrapping round.
    static int UpdateMatrixTypeAndIndex(int matrixType);
    /// Decodes the next row of the type; empty (with a logged error) when the type has no rows.
    static CubeMatrixLayers GetCubeMatrix(int matrixType);
    /// Decodes one cell code into its layer and record.
    static std::pair<int, CubeMatrix> DecodeCell(int code);
    /// The number of a wildcard cell, from the largest number the player ever made.
    static int WildcardNumber();
    /// The number of the next cube handed to the player.
    static int GetCubeNumber();

    static int RandomNumber() { return randomNumber; }
    /// Forgets the grouping and the last drawn number, as a fresh start of the app does.
    static void ResetForTests();

private:
    static const AppSettings::CubeMatrixSetting* CurrentRow();
    static int OpeningNumber(int shotCount);
    static int AlternatingNumber();
    static int DrawNumber(int shotCount);

    static inline bool init = false;
    static inline int randomNumber = 0;
    static inline std::map<int, std::vector<const AppSettings::CubeMatrixSetting*>> cubeMatrixDic;
};

}  // namespace Vyx
