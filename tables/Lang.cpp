/*
 * Looks the text up at each call, so a language change needs no table reload.
 */
#include "tables/Lang.h"

#include "tables/CellParser.h"
#include "tables/LocalizationCfg.h"

namespace AppSettings {

std::string Lang::Data() const {
    return Vyx::LocalizationCfg::GetValue(CellParser::ToIntLenient(data));
}

}  // namespace AppSettings
