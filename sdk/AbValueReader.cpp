/*
 * Reads one member of a JSON object as a requested type, giving no value when the content, the
 * member or its type does not fit. Each Read first fetches the member through Member, then
 * converts it. Numbers and booleans may also arrive as strings, which are trimmed and must match
 * in full. The int reader narrows the result of the 64-bit one, so both accept the same forms.
 */
#include "sdk/AbValueReader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/JsonParse.h"
#include "engine/portable/FloatChars.h"

namespace Sdk {
namespace {

using nlohmann::json;

std::optional<json> Member(const std::string& content, const std::string& childKey) {
    std::string error;  // any unreadable content reads as no value
    json root = engine::ParseJson(content, error);
    if (root.is_discarded() || !root.is_object()) {
        return std::nullopt;
    }
    auto found = root.find(childKey);
    if (found == root.end() || found->is_null()) {
        return std::nullopt;
    }
    // An empty string counts as absent for every type, the string reader included. One holding
    // only spaces passes here and fails later in the number and boolean readers.
    if (found->is_string() && found->get_ref<const std::string&>().empty()) {
        return std::nullopt;
    }
    return *found;
}

std::string_view Trimmed(std::string_view text) {
    // The cast matters: isspace is undefined for negative char values, which UTF-8 bytes can be.
    const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && space(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && space(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
    text = Trimmed(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = engine::portable::NumberFromChars(text.data(), end, value);
    // The whole text must be used up: " +12 " gives 12, while "12px" gives nothing. As an integer,
    // the string "3.0" also fails, although the JSON number 3.0 is accepted.
    if (text.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::int64_t> WholeNumber(const json& value) {
    // The library reports unsigned numbers as integers too, so they are excluded here and get
    // their own range check below.
    if (value.is_number_integer() && !value.is_number_unsigned()) {
        return value.get<std::int64_t>();
    }
    if (value.is_number_unsigned()) {
        const auto big = value.get<std::uint64_t>();
        if (big > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return std::nullopt;
        }
        return static_cast<std::int64_t>(big);
    }
    if (value.is_number_float()) {
        const double real = value.get<double>();
        // Whole values only: 3.0 is 3, 3.5 is no integer.
        if (!std::isfinite(real) || std::trunc(real) != real || std::fabs(real) >= 9.0e18) {
            return std::nullopt;
        }
        return static_cast<std::int64_t>(real);
    }
    if (value.is_string()) {
        return ParseNumber<std::int64_t>(value.get_ref<const std::string&>());
    }
    return std::nullopt;
}

}  // namespace

template <>
std::optional<std::int64_t> AbValueReader::Read(const std::string& content,
                                                const std::string& childKey) {
    const auto member = Member(content, childKey);
    return member ? WholeNumber(*member) : std::nullopt;
}

template <>
std::optional<int> AbValueReader::Read(const std::string& content, const std::string& childKey) {
    const auto wide = Read<std::int64_t>(content, childKey);
    // Out-of-range values are refused, not wrapped: 3000000000 gives no value.
    if (!wide || *wide < std::numeric_limits<int>::min() ||
        *wide > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(*wide);
}

template <>
std::optional<float> AbValueReader::Read(const std::string& content, const std::string& childKey) {
    const auto member = Member(content, childKey);
    if (!member) {
        return std::nullopt;
    }
    if (member->is_number()) {
        return member->get<float>();
    }
    if (member->is_string()) {
        return ParseNumber<float>(member->get_ref<const std::string&>());
    }
    return std::nullopt;
}

template <>
std::optional<bool> AbValueReader::Read(const std::string& content, const std::string& childKey) {
    const auto member = Member(content, childKey);
    if (!member) {
        return std::nullopt;
    }
    // Numbers are not taken as booleans, so 1 gives no value, while " TRUE " reads as true.
    if (member->is_boolean()) {
        return member->get<bool>();
    }
    if (member->is_string()) {
        std::string text(Trimmed(member->get_ref<const std::string&>()));
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (text == "true" || text == "false") {
            return text == "true";
        }
    }
    return std::nullopt;
}

template <>
std::optional<std::string> AbValueReader::Read(const std::string& content,
                                               const std::string& childKey) {
    const auto member = Member(content, childKey);
    if (!member) {
        return std::nullopt;
    }
    if (member->is_string()) {
        return member->get<std::string>();
    }
    // Other types come back as compact JSON text, such as 5 or {"a":1}. Invalid UTF-8 is replaced,
    // because the default handler would throw.
    return member->dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace Sdk
