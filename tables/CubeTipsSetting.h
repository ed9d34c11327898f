/*
 * Holds one typed row, built by the generic table and found again by its key.
 */
#pragma once

#include <cstddef>

#include "tables/Lang.h"
#include "tables/TabRow.h"

namespace AppSettings {

/// One row of "CubeTips.bytes".
class CubeTipsSetting {
public:
    // A row with fewer than 3 cells is logged, not refused for that.
    static constexpr size_t ColumnCount = 3;

    explicit CubeTipsSetting(const TabRow& row) { Reload(row); }
    void Reload(const TabRow& row);
    static int ParsePrimaryKey(const TabRow& row) { return row.GetInt(0); }
    int PrimaryKey() const { return Id; }

    int Id = 0;
    int Number = 0;
    Lang Tips;
};

}  // namespace AppSettings
