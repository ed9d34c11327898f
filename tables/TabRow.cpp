/*
 * Gives typed access to the cells of one row and treats a cell past the end as empty.
 */
#include "tables/TabRow.h"

#include "tables/CellParser.h"

namespace AppSettings {

TabRow::TabRow(std::string fileName, int rowNumber, std::vector<std::string> cells)
    : fileName_(std::move(fileName)), rowNumber_(rowNumber), cells_(std::move(cells)) {}

// The view points into this row's own strings, so it must not outlive the row.
std::string_view TabRow::Cell(size_t column) const {
    return column < cells_.size() ? std::string_view(cells_[column]) : std::string_view();
}

int TabRow::GetInt(size_t column) const {
    // Tells the parser which cell to name, as in "CubeTip.bytes, row 2, column 0"; rows count from
    // 1, columns from 0.
    const std::string where =
        fileName_ + ", row " + std::to_string(rowNumber_) + ", column " + std::to_string(column);
    return CellParser::ToInt(Cell(column), where);
}

std::string TabRow::GetString(size_t column, std::string_view defaultValue) const {
    const std::string_view text = Cell(column);
    return std::string(text.empty() ? defaultValue : text);
}

}  // namespace AppSettings
