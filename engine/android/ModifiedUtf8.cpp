/*
 * Converts between standard UTF-8 and the modified form JNI uses, which writes U+0000 as C0 80 and
 * characters above U+FFFF as two encoded surrogates. Both directions decode one character at a
 * time, adjust it and append it again; broken input becomes U+FFFD and does not stop the
 * conversion.
 */
#include "engine/android/ModifiedUtf8.h"

#include <cstdint>

namespace engine::android {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

/// Reads one character of (standard or modified) UTF-8 at `at`, moving `at` past it; a broken
/// sequence reads as U+FFFD and skips one byte. With `surrogatesAllowed` false, an encoded
/// surrogate is broken input (standard UTF-8 has none).
char32_t Decode(std::string_view text, std::size_t& at, bool surrogatesAllowed) {
    const auto lead = static_cast<unsigned char>(text[at]);
    int length = 0;
    char32_t code = 0;
    // The lowest code that needs this length. It rejects overlong forms: C1 81 decodes to 0x41,
    // below 0x80.
    char32_t smallest = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1F;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0F;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07;
        smallest = 0x10000;
    } else {
        ++at;
        return kReplacement;
    }
    if (at + static_cast<std::size_t>(length) > text.size()) {
        ++at;
        return kReplacement;
    }
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
        if (!IsContinuation(next)) {
            // Skipping only the lead byte lets what follows be read afresh: E2 41 42 gives U+FFFD,
            // then "AB".
            ++at;
            return kReplacement;
        }
        code = (code << 6) | (next & 0x3F);
    }
    const bool modifiedNul = surrogatesAllowed && length == 2 && code == 0;
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if ((code < smallest && !modifiedNul) || code > 0x10FFFF || (surrogate && !surrogatesAllowed)) {
        ++at;
        return kReplacement;
    }
    at += static_cast<std::size_t>(length);
    return code;
}

// Writes surrogates as three bytes like other codes of that range, which ToModifiedUtf8 relies on.
void Append(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

std::string ToModifiedUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const char32_t code = Decode(utf8, at, false);
        if (code == 0) {
            out += "\xC0\x80";
        } else if (code >= 0x10000) {
            // U+1F600 has offset 0xF600, giving D83D and DE00, so six bytes in place of four.
            const char32_t offset = code - 0x10000;
            Append(out, 0xD800 + (offset >> 10));
            Append(out, 0xDC00 + (offset & 0x3FF));
        } else {
            Append(out, code);
        }
    }
    return out;
}

std::string FromModifiedUtf8(std::string_view modified) {
    std::string out;
    out.reserve(modified.size());
    for (std::size_t at = 0; at < modified.size();) {
        char32_t code = Decode(modified, at, true);
        if (code >= 0xD800 && code <= 0xDBFF) {
            // A high surrogate joins the low one after it; alone it is broken input.
            std::size_t next = at;
            // Read through `next`, so `at` moves past the second character only when it completes
            // the pair; otherwise the next round decodes it by itself.
            const char32_t low = next < modified.size() ? Decode(modified, next, true) : 0;
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                at = next;
            } else {
                code = kReplacement;
            }
        } else if (code >= 0xDC00 && code <= 0xDFFF) {
            code = kReplacement;
        }
        Append(out, code);
    }
    return out;
}

}  // namespace engine::android
