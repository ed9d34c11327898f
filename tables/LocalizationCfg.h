#pragma once

#include <string>

namespace Vyx {

class GameData;

/// Texts set by code, by numeric id from "Localization.bytes", in the player's language.
class LocalizationCfg {
public:
    /// The text of `id` in the current language (0 English, 1 Chinese); "\n" written as a
    /// backslash and "n" becomes a line break. An unknown id or another language gives "".
    static std::string GetValue(int id);

    /// The game-data facade that holds the player's language (`Localization`).
    static Vyx::GameData& GameData();
};

}  // namespace Vyx
