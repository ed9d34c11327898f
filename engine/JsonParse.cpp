#include "engine/JsonParse.h"

#include <nlohmann/json.hpp>

namespace engine {

JsonTooDeep::JsonTooDeep()
    : std::runtime_error("nested deeper than " + std::to_string(MAX_JSON_DEPTH) + " levels") {}

nlohmann::json ParseJson(std::string_view text) {
    // The library's parser keeps its own stack, so only what is built from it needs the limit;
    // the callback sees each level before it is opened.
    return nlohmann::json::parse(text, [](int depth, nlohmann::json::parse_event_t event,
                                          const nlohmann::json&) {
        const bool opens = event == nlohmann::json::parse_event_t::object_start ||
                           event == nlohmann::json::parse_event_t::array_start;
        if (opens && depth >= MAX_JSON_DEPTH) {
            throw JsonTooDeep();
        }
        return true;
    });
}

nlohmann::json ParseJson(std::string_view text, std::string& error) {
    try {
        nlohmann::json value = ParseJson(text);
        error.clear();
        return value;
    } catch (const JsonTooDeep& tooDeep) {
        error = tooDeep.what();
    } catch (const nlohmann::json::exception&) {
        error = "not JSON";  // a syntax error, or a number past the range of a double
    }
    return nlohmann::json(nlohmann::json::value_t::discarded);
}

}  // namespace engine
