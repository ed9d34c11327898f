#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace AppSettings {

/// One data row of a table file: its cells exactly as split at the tabs.
class TabRow {
public:
    TabRow(std::string fileName, int rowNumber, std::vector<std::string> cells);

    /// The cells in column order.
    const std::vector<std::string>& Values() const { return cells_; }
    /// Row number from 1 in file order.
    int RowNumber() const { return rowNumber_; }
    const std::string& FileName() const { return fileName_; }

    /// The cell text; a cell past the end of the row reads as empty.
    std::string_view Cell(size_t column) const;
    /// The cell as an int cell (empty → 0, else strictly an integer; throws `TableError`).
    int GetInt(size_t column) const;
    /// The cell text, or `defaultValue` when it is empty.
    std::string GetString(size_t column, std::string_view defaultValue) const;

private:
    std::string fileName_;
    int rowNumber_;
    std::vector<std::string> cells_;
};

}  // namespace AppSettings
