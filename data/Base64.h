#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Vyx {

/// Standard Base64 (RFC 4648 alphabet, "=" padding).
class Base64 {
public:
    static std::string Encode(std::string_view bytes);

    /// The length of the text Encode gives for `byteCount` bytes.
    static constexpr std::size_t EncodedSize(std::size_t byteCount) {
        return (byteCount + 2) / 3 * 4;
    }
    /// Writes Encode's text to `out`, which has EncodedSize(bytes.size()) characters of room;
    /// answers the end of the text. Lets callers encode into a buffer they already hold.
    static char* EncodeTo(std::string_view bytes, char* out);

    /// Strict: the length must be a multiple of four, only alphabet characters, padding only at
    /// the end and unused bits zero. Answers nothing and sets `error` for any other text.
    static std::optional<std::string> Decode(std::string_view text, std::string* error = nullptr);
};

}  // namespace Vyx
