#pragma once

#include <string>
#include <string_view>

namespace engine::android {

/// JNI's strings are "modified UTF-8": U+0000 is written as two bytes (C0 80) and a character
/// outside the Basic Multilingual Plane as its two UTF-16 surrogates of three bytes each. The
/// game's strings are standard UTF-8. Broken input becomes U+FFFD, never a broken string: the
/// VM aborts on malformed modified UTF-8.
std::string ToModifiedUtf8(std::string_view utf8);
std::string FromModifiedUtf8(std::string_view modified);

}  // namespace engine::android
