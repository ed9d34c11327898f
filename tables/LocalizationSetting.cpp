/*
 * Copies ten cells by position, so the order here must follow the file's columns.
 */
#include "tables/LocalizationSetting.h"

namespace AppSettings {

void LocalizationSetting::Reload(const TabRow& row) {
    Id = row.GetInt(0);
    // An empty or absent text cell gives an empty string, not an error.
    CN = row.GetString(1, "");
    ENG = row.GetString(2, "");
    French = row.GetString(3, "");
    German = row.GetString(4, "");
    Russian = row.GetString(5, "");
    Spanish = row.GetString(6, "");
    Portuguese = row.GetString(7, "");
    Ltalian = row.GetString(8, "");
    Japanese = row.GetString(9, "");
}

}  // namespace AppSettings
