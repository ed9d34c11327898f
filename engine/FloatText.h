#pragma once

#include <string>

namespace engine {

/// The shortest text that reads back to the same 32-bit float, always with a decimal point or an
/// exponent (1 is "1.0"). Not-finite values, which JSON cannot hold, are written as "0.0".
std::string FormatFloat(float value);

}  // namespace engine
