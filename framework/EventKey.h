#pragma once

namespace Vyx::EventKey {

// Event names of the bus; each constant's text is its own name.
inline constexpr const char* ScoreChange = "ScoreChange";                  // int: new score
inline constexpr const char* BestScoreChange = "BestScoreChange";          // int: new best
inline constexpr const char* BombChange = "BombChange";                    // int: count delta
inline constexpr const char* MagentChange = "MagentChange";                // int: count delta
inline constexpr const char* ShotCubeCountChange = "ShotCubeCountChange";  // int: new count
inline constexpr const char* ShotCubeCompleted = "ShotCubeCompleted";      // absent
inline constexpr const char* ShowOperateTips = "ShowOperateTips";          // bool: show
inline constexpr const char* CloseGuide = "CloseGuide";                    // absent
inline constexpr const char* OpenWindow = "OpenWindow";                    // text: window name
inline constexpr const char* CloseWindow = "CloseWindow";                  // text: window name

}  // namespace Vyx::EventKey
