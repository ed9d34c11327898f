#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace Vyx {

/// The payload of an event: absent, an integer, a boolean or a text.
class EventData {
public:
    EventData() = default;
    EventData(int value) : value_(value) {}
    EventData(bool value) : value_(value) {}
    EventData(std::string value) : value_(std::move(value)) {}
    EventData(std::string_view value) : value_(std::string(value)) {}
    // Without this a string literal would silently become a boolean.
    EventData(const char* value) : value_(std::string(value)) {}

    bool IsAbsent() const { return std::holds_alternative<std::monostate>(value_); }
    bool IsInt() const { return std::holds_alternative<int>(value_); }
    bool IsBool() const { return std::holds_alternative<bool>(value_); }
    bool IsText() const { return std::holds_alternative<std::string>(value_); }

    /// Each event has one payload kind; reading another kind answers the fallback.
    int AsInt(int fallback = 0) const { return IsInt() ? std::get<int>(value_) : fallback; }
    bool AsBool(bool fallback = false) const {
        return IsBool() ? std::get<bool>(value_) : fallback;
    }
    std::string AsText(std::string fallback = {}) const {
        return IsText() ? std::get<std::string>(value_) : std::move(fallback);
    }

    bool operator==(const EventData&) const = default;

private:
    std::variant<std::monostate, int, bool, std::string> value_;
};

}  // namespace Vyx
