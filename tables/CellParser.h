#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace AppSettings {

/// Conversions of table cells to integers, shared by rows, int arrays and `Lang`.
class CellParser {
public:
    /// The integer a cell spells: optional sign, surrounding white space allowed, 32 bits;
    /// nothing when the text is anything else. An empty text is not an integer here.
    static std::optional<int> TryParseInt(std::string_view text);

    /// Empty → 0, otherwise strictly an integer; throws `TableError` naming `where`.
    static int ToInt(std::string_view text, std::string_view where);

    /// Empty or not an integer → 0.
    static int ToIntLenient(std::string_view text);

    /// Split at every ","; each element lenient. An empty cell gives {0}.
    static std::vector<int> ToIntArray(std::string_view text);
};

}  // namespace AppSettings
