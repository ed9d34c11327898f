#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/text/Font.h"

namespace engine {

/// Fonts by name, loaded on first use and kept; and the fallback faces for characters a font
/// lacks (Chinese text in a Latin font). Main thread only.
class FontLibrary {
public:
    /// The font for a name ("Rubik-Bold", "DejaVu Sans"); null when no font can be loaded.
    std::shared_ptr<const Font> Get(std::string_view name);
    /// `primary` when it has the glyph, else the first loaded fallback face that has it, else
    /// `primary` (which draws its missing-glyph box).
    const Font& FontFor(const Font& primary, char32_t codepoint);

private:
    std::shared_ptr<const Font> LoadFace(const FontFace& face);

    std::unordered_map<std::string, std::shared_ptr<const Font>> byName_;
    std::map<std::pair<std::string, int>, std::shared_ptr<const Font>> byFile_;
    std::vector<std::shared_ptr<const Font>> fallbacks_;
    /// Characters no installed face covers, so fontconfig is asked only once for each.
    std::unordered_map<char32_t, const Font*> fallbackFor_;
};

}  // namespace engine
