#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Vyx {

/// Writes compact JSON (no white space) in the order of the calls. Floats take the shortest text
/// that reads back to the same 32-bit value. Names are written as given: callers pass plain ASCII.
class JsonWriter {
public:
    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    JsonWriter& Key(std::string_view name);

    JsonWriter& Bool(bool value);
    JsonWriter& Int(std::int64_t value);
    JsonWriter& Float(float value);

    const std::string& Text() const { return text_; }

private:
    void BeforeValue();

    std::string text_;
    // One entry per open object or array: whether it already holds a member.
    std::vector<bool> hasMember_;
    bool afterKey_ = false;
};

}  // namespace Vyx
