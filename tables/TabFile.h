#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tables/TabRow.h"

namespace AppSettings {

/// A parsed table file: header line, definition line and data rows.
///
/// Format: UTF-8, lines end in LF or CRLF, cells split at tabs only (no quoting), line 1 the
/// column names, line 2 the column types (no more entries than line 1), then one row per line
/// whose first cell text is unique in the file. An empty text is a table without rows.
class TabFile {
public:
    /// Parses `text`; throws `TableError` naming `fileName` when the format is broken.
    static TabFile Parse(std::string_view text, std::string_view fileName);

    const std::vector<std::string>& Header() const { return header_; }
    const std::vector<std::string>& Definitions() const { return definitions_; }
    /// Data rows in file order.
    const std::vector<TabRow>& Rows() const { return rows_; }

private:
    std::vector<std::string> header_;
    std::vector<std::string> definitions_;
    std::vector<TabRow> rows_;
};

}  // namespace AppSettings
