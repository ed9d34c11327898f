#pragma once

#include <sstream>
#include <string>

namespace cl::screens {

/// The preferences of a game under way whose lane is full: nine rows of four cubes of every
/// colour from the far wall back (screenshots and the render benchmark draw the same lane).
inline std::string FullLanePrefs() {
    std::ostringstream cubes;
    int number = 2;
    for (int row = 0; row < 9; ++row) {
        for (int column = 0; column < 4; ++column) {
            cubes << (cubes.tellp() > 0 ? ", " : "") << R"({\"num\": )" << number
                  << R"(, \"pos\": {\"x\": )" << (-1.5 + column) << R"(, \"y\": 1.0, \"z\": )"
                  << (5.3 - 1.05 * row)
                  << R"(}, \"rotation\": {\"x\": 0.0, \"y\": 0.0, \"z\": 0.0}})";
            number = number >= 4096 ? 2 : number * 2;
        }
    }
    return R"({"PlayerPrefs_Persist_Data_SaveData": "{\"isFirstLogin\": false, \"score\": 900, )"
           R"(\"bestScore\": 900, \"playerItemType\": 0, \"playerNumber\": 2, )"
           R"(\"curMatrixType\": 1, \"curNormalMaritxIndex\": 0, \"isGameOver\": false, )"
           R"(\"cubeMatrixData\": [)" +
           cubes.str() + R"(]}"})";
}

}  // namespace cl::screens
