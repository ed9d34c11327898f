/*
 * Converts cells from the text passed in; the row itself is not consulted.
 */
#include "tables/LangExtenions.h"

#include <string>

#include "tables/CellParser.h"

namespace AppSettings {

Lang LangExtenions::Get_Lang(const TabRow& /*row*/, std::string_view value,
                             std::string_view defaultValue) {
    // The default is treated as a text id too, since `Lang` looks up whatever it holds.
    return Lang(std::string(value.empty() ? defaultValue : value));
}

std::vector<int> LangExtenions::Get_int_array(const TabRow& /*row*/, std::string_view context,
                                              std::string_view /*defaultValue*/) {
    return CellParser::ToIntArray(context);
}

}  // namespace AppSettings
