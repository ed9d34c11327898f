/*
 * Parses table text into a header line, a definition line and data rows. Lines are views into the
 * caller's text, but cells are copied, so the result outlives that text. A broken layout throws
 * `TableError` with the file name; whether a cell holds an integer is not checked here.
 */
#include "tables/TabFile.h"

#include <unordered_map>

#include "tables/TableError.h"

namespace AppSettings {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const size_t feed = text.find('\n');
        std::string_view line = text.substr(0, feed);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.push_back(line);
        if (feed == std::string_view::npos) {
            break;
        }
        // A final line feed leaves nothing to read, so "a\nb\n" gives two lines, while an empty
        // line in the middle is kept.
        text.remove_prefix(feed + 1);
    }
    return lines;
}

// Gives one cell more than there are tabs, so even an empty line has a first cell and `front()` on
// the result is valid.
std::vector<std::string> SplitCells(std::string_view line) {
    std::vector<std::string> cells;
    while (true) {
        const size_t tab = line.find('\t');
        cells.emplace_back(line.substr(0, tab));
        if (tab == std::string_view::npos) {
            return cells;
        }
        line.remove_prefix(tab + 1);
    }
}

[[noreturn]] void Fail(std::string_view fileName, const std::string& what) {
    throw TableError("table " + std::string(fileName) + ": " + what);
}

}  // namespace

TabFile TabFile::Parse(std::string_view text, std::string_view fileName) {
    if (text.starts_with(kUtf8Bom)) {
        text.remove_prefix(kUtf8Bom.size());
    }
    TabFile table;
    if (text.empty()) {
        return table;
    }
    const std::vector<std::string_view> lines = SplitLines(text);
    if (lines.front().empty()) {
        Fail(fileName, "no header line");
    }
    if (lines.size() < 2) {
        Fail(fileName, "header line without a definition line");
    }
    table.header_ = SplitCells(lines[0]);
    table.definitions_ = SplitCells(lines[1]);
    if (table.definitions_.size() > table.header_.size()) {
        Fail(fileName, "definition line has more entries than the header line");
    }
    std::unordered_map<std::string, int> rowOfFirstCell;
    for (size_t i = 2; i < lines.size(); ++i) {
        // The third line of the file, index 2, is data row 1.
        const int rowNumber = static_cast<int>(i - 1);
        std::vector<std::string> cells = SplitCells(lines[i]);
        // `emplace` keeps an existing entry, so `at` still names the earlier row. Keys are
        // compared as text: "1" and "01" differ, and two blank lines clash.
        const auto [at, added] = rowOfFirstCell.emplace(cells.front(), rowNumber);
        if (!added) {
            Fail(fileName, "rows " + std::to_string(at->second) + " and " +
                               std::to_string(rowNumber) + " share the first cell \"" +
                               cells.front() + "\"");
        }
        table.rows_.emplace_back(std::string(fileName), rowNumber, std::move(cells));
    }
    return table;
}

}  // namespace AppSettings
