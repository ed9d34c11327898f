#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// An installed font file and the face inside it (collections such as .ttc hold several).
struct FontFace {
    std::string path;
    int index = 0;
    /// The family fontconfig reports for the face.
    std::string family;
};

/// Finds installed fonts through fontconfig. The game names its fonts after families it shipped
/// ("Rubik-Bold"); those go through a small alias table to the families installed here.
class FontLocator {
public:
    /// The face for a name like "Roboto-Bold" or "DejaVu Sans" (case-insensitive). A family that
    /// is not installed gives fontconfig's closest match with a logged warning; null only when
    /// fontconfig finds no font at all.
    static std::optional<FontFace> Find(std::string_view name);
    /// A face that has a glyph for `codepoint` (Chinese text falls back to a CJK face), or null.
    static std::optional<FontFace> FindCovering(char32_t codepoint);
};

}  // namespace engine
