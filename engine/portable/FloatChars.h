#pragma once

// std::to_chars / std::from_chars for float and double, where the standard library has them
// (__cpp_lib_to_chars); otherwise through the C library, which Emscripten's libc++ needs, with
// the same contract: the "C" locale's text, shortest form that reads back to the same value, no
// leading blanks or '+', no hexadecimal.
#include <charconv>
#include <cstddef>
#include <system_error>
#include <type_traits>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine::portable {

/// FloatToChars through the C library's printf and strtod: the shortest form of `value`.
template <class Real>
std::to_chars_result PrintfFloatToChars(char* first, char* last, Real value) {
    // The fewest significant digits that read back exactly are the shortest form. A form that
    // reads back still does with more digits, so they are bisected: each try is a printf and a
    // strtod, both slow in wasm (long double is software there).
    constexpr int kMaxDigits = std::is_same_v<Real, float> ? 9 : 17;
    char text[64];
    char tried[64];
    int length = std::snprintf(text, sizeof text, "%.*g", kMaxDigits, static_cast<double>(value));
    int fewest = 1;
    int most = kMaxDigits;  // the digits of `text`, which always reads back
    while (fewest < most) {
        const int digits = (fewest + most) / 2;
        const int written =
            std::snprintf(tried, sizeof tried, "%.*g", digits, static_cast<double>(value));
        if (static_cast<Real>(std::strtod(tried, nullptr)) == value) {
            most = digits;
            length = written;
            std::memcpy(text, tried, sizeof text);
        } else {
            fewest = digits + 1;
        }
    }
    if (length < 0 || length > last - first) {
        return {last, std::errc::value_too_large};
    }
    std::memcpy(first, text, static_cast<std::size_t>(length));
    return {first + length, std::errc{}};
}

template <class Real>
std::to_chars_result FloatToChars(char* first, char* last, Real value) {
    static_assert(std::is_floating_point_v<Real>);
#if defined(__cpp_lib_to_chars)
    return std::to_chars(first, last, value);
#else
    return PrintfFloatToChars(first, last, value);
#endif
}

template <class Real>
std::from_chars_result FloatFromChars(const char* first, const char* last, Real& value) {
    static_assert(std::is_floating_point_v<Real>);
#if defined(__cpp_lib_to_chars)
    return std::from_chars(first, last, value);
#else
    const std::from_chars_result invalid{first, std::errc::invalid_argument};
    const char* digits = first != last && *first == '-' ? first + 1 : first;
    if (digits == last || *digits == '+' || *digits == ' ' || (*digits < '0' && *digits != '.') ||
        (last - digits > 1 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))) {
        return invalid;
    }
    char text[128];
    const auto length = static_cast<std::size_t>(last - first);
    if (length >= sizeof text) {
        return invalid;
    }
    std::memcpy(text, first, length);
    text[length] = '\0';
    char* end = nullptr;
    errno = 0;
    Real read{};
    if constexpr (std::is_same_v<Real, float>) {
        read = std::strtof(text, &end);
    } else {
        read = static_cast<Real>(std::strtod(text, &end));
    }
    if (end == text) {
        return invalid;
    }
    const char* stop = first + (end - text);
    if (errno == ERANGE) {
        return {stop, std::errc::result_out_of_range};
    }
    value = read;
    return {stop, std::errc{}};
#endif
}

/// std::from_chars for any number type: integers go to the standard library, reals as above.
template <class Number>
std::from_chars_result NumberFromChars(const char* first, const char* last, Number& value) {
    if constexpr (std::is_floating_point_v<Number>) {
        return FloatFromChars(first, last, value);
    } else {
        return std::from_chars(first, last, value);
    }
}

}  // namespace engine::portable
