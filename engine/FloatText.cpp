/*
 * Writes a float into a stack buffer as text, adds ".0" where that text would read as an integer,
 * and appends the result to a string.
 */
#include "engine/FloatText.h"

#include <cmath>
#include <cstring>

#include "engine/portable/FloatChars.h"

namespace engine {
namespace {

// Writes to `out`, which has FLOAT_TEXT_CAPACITY characters of room; answers the text's end.
char* WriteFloat(char* out, float value) {
    if (!std::isfinite(value)) {
        std::memcpy(out, "0.0", 3);
        return out + 3;
    }
    char* const end = portable::FloatToChars(out, out + FLOAT_TEXT_CAPACITY, value).ptr;
    for (const char* c = out; c != end; ++c) {
        if (*c == '.' || *c == 'e') {
            return end;
        }
    }
    // Only text without a point or an 'e' gets here: 1 arrives as "1" and leaves as "1.0". No
    // terminator is written, as the caller appends by pointer range.
    std::memcpy(end, ".0", 2);
    return end + 2;
}

}  // namespace

void AppendFloat(std::string& out, float value) {
    char buffer[FLOAT_TEXT_CAPACITY];
    out.append(buffer, WriteFloat(buffer, value));
}

std::string FormatFloat(float value) {
    std::string text;
    AppendFloat(text, value);
    return text;
}

}  // namespace engine
