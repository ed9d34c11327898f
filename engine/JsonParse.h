#pragma once

#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

/// Deepest nesting of arrays and objects taken from any JSON input. The game's own files nest a
/// few levels; the limit keeps code that walks a value recursively (the library's writer among
/// it) far from the end of the stack.
inline constexpr int MAX_JSON_DEPTH = 64;

/// A JSON text nested deeper than MAX_JSON_DEPTH.
class JsonTooDeep : public std::runtime_error {
public:
    JsonTooDeep();
};

/// Parses `text`. Throws nlohmann::json::exception on bad JSON (parse_error, or out_of_range for
/// a number no double holds) and JsonTooDeep as soon as the nesting passes the limit, before any
/// deeper level is built.
nlohmann::json ParseJson(std::string_view text);

/// The same without exceptions: a discarded value (`is_discarded()`) with the reason in `error`
/// ("not JSON", or the nesting limit).
nlohmann::json ParseJson(std::string_view text, std::string& error);

}  // namespace engine
