#include "engine/JsonParse.h"

#include <nlohmann/json.hpp>

namespace engine {

JsonTooDeep::JsonTooDeep()
    : std::runtime_error("nested deeper than " + std::to_string(MAX_JSON_DEPTH) + " levels") {}

namespace {

// The nesting of the text, counted before anything is built. The library's callback parser
// could count it too, but it searches the enclosing array at the end of every object: a record
// of N stored cubes would take N^2 steps.
void RefuseDeepNesting(std::string_view text) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > MAX_JSON_DEPTH) {
                throw JsonTooDeep();
            }
        } else if (c == ']' || c == '}') {
            --depth;  // unbalanced text is the parser's to refuse
        }
    }
}

}  // namespace

nlohmann::json ParseJson(std::string_view text) {
    RefuseDeepNesting(text);
    return nlohmann::json::parse(text);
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
