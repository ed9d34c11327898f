/*
 * Holds one typed table row, which the generic table builds, keys and reloads.
 */
#pragma once

#include <cstddef>
#include <vector>

#include "tables/TabRow.h"

namespace AppSettings {

/// One row of "CubeMatrix.bytes".
class CubeMatrixSetting {
public:
    // One more than the highest cell index `Reload` reads, 3; change both together.
    static constexpr size_t ColumnCount = 4;

    explicit CubeMatrixSetting(const TabRow& row) { Reload(row); }
    void Reload(const TabRow& row);
    static int ParsePrimaryKey(const TabRow& row) { return row.GetInt(0); }
    int PrimaryKey() const { return id; }

    int id = 0;
    int type = 0;
    std::vector<int> matrix;
    std::vector<int> number;
};

}  // namespace AppSettings
