/*
 * Turns a numeric id into display text: the row comes from the localisation table, the current
 * language picks the column, and written line breaks become real ones.
 */
#include "tables/LocalizationCfg.h"

#include <string_view>

#include "data/GameData.h"
#include "tables/LocalizationSettings.h"

namespace Vyx {
namespace {

constexpr int kEnglish = 0;
constexpr int kChinese = 1;

std::string_view TextOf(const AppSettings::LocalizationSetting& row, int language) {
    switch (language) {
        case kEnglish:
            return row.ENG;
        case kChinese:
            return row.CN;
        default:
            // The row's other language columns are not served here, so their texts never reach the
            // caller.
            return {};
    }
}

std::string WithLineBreaks(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // The bounds check must come before the look ahead; a backslash at the very end is copied
        // as it is.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            result += '\n';
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

}  // namespace

std::string LocalizationCfg::GetValue(int id) {
    const AppSettings::LocalizationSetting* row = AppSettings::LocalizationSettings::Get(id);
    if (row == nullptr) {
        return {};
    }
    return WithLineBreaks(TextOf(*row, GameData().Localization()));
}

// Read afresh each time rather than kept: the facade may be replaced (tests reset it).
Vyx::GameData& LocalizationCfg::GameData() {
    return Vyx::GameData::Instance();
}

}  // namespace Vyx
