#pragma once

#include <string_view>
#include <vector>

#include "tables/Lang.h"
#include "tables/TabRow.h"

namespace AppSettings {

/// Cell conversions for the column types the row parser has no reader of its own for.
class LangExtenions {
public:
    /// The cell text (or `defaultValue` when it is empty) as a `Lang`.
    static Lang Get_Lang(const TabRow& row, std::string_view value, std::string_view defaultValue);
    /// The cell as an int array; `defaultValue` is not used, an empty cell gives {0}.
    static std::vector<int> Get_int_array(const TabRow& row, std::string_view context,
                                          std::string_view defaultValue);
};

}  // namespace AppSettings
