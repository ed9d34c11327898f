#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace Vyx {

/// Writes compact JSON (no white space) in the order of the calls. Floats take the shortest text
/// that reads back to the same 32-bit value. Names are written as given: callers pass plain ASCII.
class JsonWriter {
public:
    /// `expectedSize` reserves room up front so a large record is written without regrowing.
    explicit JsonWriter(std::size_t expectedSize = 0);

    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    JsonWriter& Key(std::string_view name);

    JsonWriter& Bool(bool value);
    JsonWriter& Int(std::int64_t value);
    JsonWriter& Float(float value);

    const std::string& Text() const { return text_; }
    /// Hands the text over without copying it; the writer is left empty.
    std::string TakeText() { return std::exchange(text_, std::string()); }

private:
    void BeforeValue();

    std::string text_;
    // Whether the next member or element follows one in the same object or array. Set by each
    // finished value, cleared by an opening bracket or a key; that alone places every comma.
    bool needsComma_ = false;
};

}  // namespace Vyx
