/*
 * Holds one row of numbers and a text id for the generic table.
 */
#pragma once

#include <cstddef>

#include "tables/Lang.h"
#include "tables/TabRow.h"

namespace AppSettings {

/// One row of "CubeTip.bytes".
class CubeTipSetting {
public:
    static constexpr size_t ColumnCount = 3;

    explicit CubeTipSetting(const TabRow& row) { Reload(row); }
    void Reload(const TabRow& row);
    // `StoreRow` calls this on the raw row, before it builds or replaces an object.
    static int ParsePrimaryKey(const TabRow& row) { return row.GetInt(0); }
    int PrimaryKey() const { return Id; }

    int Id = 0;
    int Number = 0;
    Lang Tips;
};

}  // namespace AppSettings
