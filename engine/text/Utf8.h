#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Code points of a UTF-8 text; a malformed sequence reads as one U+FFFD and decoding goes on.
std::u32string DecodeUtf8(std::string_view text);

/// CJK ideographs, kana and full-width forms: a line may break before and after them.
bool IsCjk(char32_t codepoint);

}  // namespace engine
