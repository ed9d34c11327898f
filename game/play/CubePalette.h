#pragma once

#include <span>
#include <string_view>

#include "engine/Material.h"

namespace Vyx {

/// The colour of one cube number's faces, with the name it goes by and the colour of its digits.
struct CubeColour {
    int number;
    std::string_view name;
    engine::Color face;
    engine::Color digits;
};

/// Every cube number from 2 to 1048576, each with a colour of its own (no two alike in hue and
/// lightness) and digits that stand out from the face.
class CubePalette {
public:
    static std::span<const CubeColour> All();
    /// The entry of a number; null for numbers outside the palette.
    static const CubeColour* Find(int number);
    /// Contrast ratio of two colours as screens show them (1 .. 21; 4.5 reads as body text).
    static float Contrast(const engine::Color& a, const engine::Color& b);
};

}  // namespace Vyx
