/*
 * Turns table cells into integers. TryParseInt holds the strict rules, and the other conversions
 * differ only in what they make of text it refuses: an exception or 0.
 */
#include "tables/CellParser.h"

#include <charconv>
#include <string>

#include "tables/TableError.h"

namespace AppSettings {
namespace {

bool IsWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsWhiteSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsWhiteSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace

std::optional<int> CellParser::TryParseInt(std::string_view text) {
    text = Trim(text);
    // from_chars takes a leading "-" but not a "+".
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') {
        text.remove_prefix(1);
    }
    int value = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Leftover characters, as in "12a", and values out of range, such as 2147483648, are refused.
    if (text.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

int CellParser::ToInt(std::string_view text, std::string_view where) {
    // Tested before trimming, so a cell of only spaces is not empty here and throws.
    if (text.empty()) {
        return 0;
    }
    if (const auto value = TryParseInt(text)) {
        return *value;
    }
    throw TableError(std::string(where) + ": \"" + std::string(text) +
                     "\" is not a 32-bit integer");
}

int CellParser::ToIntLenient(std::string_view text) {
    return TryParseInt(text).value_or(0);
}

std::vector<int> CellParser::ToIntArray(std::string_view text) {
    std::vector<int> values;
    while (true) {
        const size_t comma = text.find(',');
        // "1,,x,4" gives {1, 0, 0, 4}, and a trailing comma adds a final 0.
        values.push_back(ToIntLenient(text.substr(0, comma)));
        if (comma == std::string_view::npos) {
            return values;
        }
        text.remove_prefix(comma + 1);
    }
}

}  // namespace AppSettings
