/*
 * Appends JSON text piece by piece to one string, with BeforeValue placing a comma whenever the
 * flag left by the previous call asks for one. Nesting is not tracked, so callers must pair each
 * Begin with its End and give a key before each member's value.
 */
#include "data/JsonWriter.h"

#include <charconv>

#include "engine/FloatText.h"

namespace Vyx {

JsonWriter::JsonWriter(std::size_t expectedSize) {
    text_.reserve(expectedSize);
}

void JsonWriter::BeforeValue() {
    if (needsComma_) {
        text_ += ',';
    }
}

JsonWriter& JsonWriter::BeginObject() {
    BeforeValue();
    text_ += '{';
    needsComma_ = false;
    return *this;
}

JsonWriter& JsonWriter::EndObject() {
    text_ += '}';
    needsComma_ = true;
    return *this;
}

JsonWriter& JsonWriter::BeginArray() {
    BeforeValue();
    text_ += '[';
    needsComma_ = false;
    return *this;
}

JsonWriter& JsonWriter::EndArray() {
    text_ += ']';
    needsComma_ = true;
    return *this;
}

// Clearing the flag keeps the value directly behind the colon; the value then sets it, so the next
// key starts with a comma.
JsonWriter& JsonWriter::Key(std::string_view name) {
    BeforeValue();
    text_ += '"';
    text_ += name;
    text_.append("\":", 2);
    needsComma_ = false;
    return *this;
}

JsonWriter& JsonWriter::Bool(bool value) {
    BeforeValue();
    text_ += value ? std::string_view("true") : std::string_view("false");
    needsComma_ = true;
    return *this;
}

JsonWriter& JsonWriter::Int(std::int64_t value) {
    BeforeValue();
    // The longest 64-bit value takes 20 characters, so to_chars cannot run out of room.
    char buffer[24];
    text_.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
    needsComma_ = true;
    return *this;
}

JsonWriter& JsonWriter::Float(float value) {
    BeforeValue();
    engine::AppendFloat(text_, value);
    needsComma_ = true;
    return *this;
}

}  // namespace Vyx
