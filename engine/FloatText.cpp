#include "engine/FloatText.h"

#include <array>
#include <charconv>
#include <cmath>

namespace engine {

std::string FormatFloat(float value) {
    if (!std::isfinite(value)) {
        return "0.0";
    }
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    std::string text(buffer.data(), result.ptr);
    if (text.find_first_of(".e") == std::string::npos) {
        text += ".0";
    }
    return text;
}

}  // namespace engine
