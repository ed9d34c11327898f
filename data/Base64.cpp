/*
 * Converts bytes to padded Base64 text and back, using tables built at compile time. Encoding
 * takes three bytes at a time as a 24-bit group and looks up two characters for each 12-bit half.
 * Decoding checks the length, sizes the output exactly, decodes whole groups of four and then the
 * shorter tail. It is strict: characters outside the alphabet, misplaced padding and non-zero
 * spare bits are all refused with a message.
 */
#include "data/Base64.h"

#include <array>
#include <cstdint>

namespace Vyx {

namespace {

// A character's position is its six-bit value; both tables derive from this order, so encoding and
// decoding cannot disagree.
constexpr std::string_view ALPHABET =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Above every six-bit value, so OR-ing a group's four entries shows whether one is invalid.
constexpr std::uint8_t INVALID = 0x80;

constexpr std::array<std::uint8_t, 256> MakeDecodeTable() {
    std::array<std::uint8_t, 256> table{};
    // Whatever is not in the alphabet stays invalid, including '=', so padding in the middle of a
    // text is refused like any other bad character.
    table.fill(INVALID);
    for (std::size_t i = 0; i < ALPHABET.size(); ++i) {
        table[static_cast<unsigned char>(ALPHABET[i])] = static_cast<std::uint8_t>(i);
    }
    return table;
}

constexpr std::array<std::uint8_t, 256> DECODE_TABLE = MakeDecodeTable();

// The two characters of every 12-bit value: one look-up per half group instead of two.
constexpr std::array<std::array<char, 2>, 4096> MakePairTable() {
    std::array<std::array<char, 2>, 4096> table{};
    for (std::size_t i = 0; i < table.size(); ++i) {
        // For example 1238 is 19 * 64 + 22, which gives 'T' and 'W'.
        table[i] = {ALPHABET[i >> 6], ALPHABET[i & 63]};
    }
    return table;
}

constexpr std::array<std::array<char, 2>, 4096> PAIR_TABLE = MakePairTable();

std::uint8_t Byte(std::string_view text, std::size_t i) {
    // Going through unsigned char keeps bytes from 0x80 up in the range 128 to 255; a signed char
    // would be negative and index outside the decode table.
    return static_cast<unsigned char>(text[i]);
}

std::uint8_t Sextet(std::string_view text, std::size_t i) {
    return DECODE_TABLE[Byte(text, i)];
}

// The error pointer may be null, in which case the message is dropped. A successful decode leaves
// the caller's string untouched.
std::optional<std::string> Fail(std::string* error, std::string message) {
    if (error != nullptr) {
        *error = std::move(message);
    }
    return std::nullopt;
}

// The scan has no end check: callers must already know that an invalid character lies at or after
// `from`.
std::optional<std::string> FailAtFirstInvalid(std::string_view text, std::size_t from,
                                              std::string* error) {
    std::size_t i = from;
    while (Sextet(text, i) != INVALID) {
        ++i;
    }
    return Fail(error, "invalid Base64 character at position " + std::to_string(i));
}

// Counts two at most, so in "====" the first two signs are taken as data and fail at position 0.
std::size_t PaddingLength(std::string_view text) {
    std::size_t padding = 0;
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') {
        ++padding;
    }
    return padding;
}

char* EncodeGroup(std::uint32_t group, char* out) {
    const std::array<char, 2>& high = PAIR_TABLE[group >> 12 & 0xFFF];
    const std::array<char, 2>& low = PAIR_TABLE[group & 0xFFF];
    out[0] = high[0];
    out[1] = high[1];
    out[2] = low[0];
    out[3] = low[1];
    return out + 4;
}

}  // namespace

// Writes no terminator and does no bounds check: `out` needs room for four characters per started
// group of three bytes. Returns the position just past the last one written.
char* Base64::EncodeTo(std::string_view bytes, char* out) {
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        out = EncodeGroup(static_cast<std::uint32_t>(Byte(bytes, i)) << 16 |
                              static_cast<std::uint32_t>(Byte(bytes, i + 1)) << 8 |
                              Byte(bytes, i + 2),
                          out);
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // Missing bytes count as zero, and the characters that hold nothing but this fill become
        // '='. A lone 'M' first encodes as "TQAA" and ends as "TQ=="; "Ma" gives "TWE=".
        std::uint32_t group = static_cast<std::uint32_t>(Byte(bytes, i)) << 16;
        if (rest == 2) {
            group |= static_cast<std::uint32_t>(Byte(bytes, i + 1)) << 8;
        }
        EncodeGroup(group, out);
        out[3] = '=';
        if (rest == 1) {
            out[2] = '=';
        }
        out += 4;
    }
    return out;
}

std::string Base64::Encode(std::string_view bytes) {
    std::string out(EncodedSize(bytes.size()), '\0');
    EncodeTo(bytes, out.data());
    return out;
}

std::optional<std::string> Base64::Decode(std::string_view text, std::string* error) {
    // Empty text passes this check and decodes to an empty string, not to a failure.
    if (text.size() % 4 != 0) {
        return Fail(
            error, "Base64 text length " + std::to_string(text.size()) + " is not a multiple of 4");
    }
    const std::size_t dataLength = text.size() - PaddingLength(text);
    const std::size_t wholeGroups = dataLength / 4;
    // A tail of two characters holds one byte and a tail of three holds two. A tail of one cannot
    // occur, as the length is a multiple of 4 and at most two characters are padding.
    std::string out(wholeGroups * 3 + (dataLength % 4 == 0 ? 0 : dataLength % 4 - 1), '\0');
    char* write = out.data();
    for (std::size_t g = 0; g < wholeGroups; ++g) {
        const std::size_t i = g * 4;
        const std::uint32_t a = Sextet(text, i), b = Sextet(text, i + 1), c = Sextet(text, i + 2),
                            d = Sextet(text, i + 3);
        if (((a | b | c | d) & INVALID) != 0) {
            return FailAtFirstInvalid(text, i, error);
        }
        const std::uint32_t group = a << 18 | b << 12 | c << 6 | d;
        write[0] = static_cast<char>(group >> 16);
        write[1] = static_cast<char>(group >> 8 & 0xFF);
        write[2] = static_cast<char>(group & 0xFF);
        write += 3;
    }
    // The last two or three characters before the padding.
    std::uint32_t bits = 0;
    int bitCount = 0;
    for (std::size_t i = wholeGroups * 4; i < dataLength; ++i) {
        const std::uint8_t value = Sextet(text, i);
        if (value == INVALID) {
            return FailAtFirstInvalid(text, i, error);
        }
        // For "TWE=", 'T' and 'W' make 1238 with 12 bits, so 1238 >> 4 gives 77, 'M', and 4 bits
        // remain. 'E' brings them to 10, which gives 'a' and leaves 2. Bits already written stay
        // in the higher positions and are masked off.
        bits = bits << 6 | value;
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            *write++ = static_cast<char>(bits >> bitCount & 0xFF);
        }
    }
    // What is left over must be the zero fill of the last group, or the text was not ours.
    if ((bits & ((1u << bitCount) - 1)) != 0) {
        return Fail(error, "non-zero unused bits at the end of the Base64 text");
    }
    return out;
}

}  // namespace Vyx
