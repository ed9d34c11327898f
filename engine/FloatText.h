#pragma once

#include <cstddef>
#include <string>

namespace engine {

/// Room a float's text needs: the longest shortest-form float text is 15 characters.
inline constexpr std::size_t FLOAT_TEXT_CAPACITY = 32;

/// The shortest text that reads back to the same 32-bit float, always with a decimal point or an
/// exponent (1 is "1.0"). Not-finite values, which JSON cannot hold, are written as "0.0".
std::string FormatFloat(float value);

/// FormatFloat's text appended to `out`, without a string of its own: for writers of many
/// numbers.
void AppendFloat(std::string& out, float value);

}  // namespace engine
