/*
 * Holds one localisation row: the key and a text for each language column.
 */
#pragma once

#include <cstddef>
#include <string>

#include "tables/TabRow.h"

namespace AppSettings {

/// One row of "Localization.bytes".
class LocalizationSetting {
public:
    // `Reload` reads cells 0 to 9. A row of 3 cells is logged as short and its later texts stay
    // empty.
    static constexpr size_t ColumnCount = 10;

    explicit LocalizationSetting(const TabRow& row) { Reload(row); }
    void Reload(const TabRow& row);
    static int ParsePrimaryKey(const TabRow& row) { return row.GetInt(0); }
    int PrimaryKey() const { return Id; }

    int Id = 0;
    std::string CN;
    std::string ENG;
    std::string French;
    std::string German;
    std::string Russian;
    std::string Spanish;
    std::string Portuguese;
    std::string Ltalian;
    std::string Japanese;
};

}  // namespace AppSettings
