#pragma once

#include <string_view>
#include <vector>

#include "engine/text/FontLibrary.h"
#include "engine/text/GlyphAtlas.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

struct TextStyle {
    /// Pixel height of a line's em box.
    int size = 32;
    TextAlign align = TextAlign::Left;
    /// Lines wrap at this width (pixels); 0 = only at line feeds.
    float maxWidth = 0.0f;
    /// Extra pixels between lines.
    float lineSpacing = 0.0f;
    /// Outline thickness in pixels; 0 = none.
    int outline = 0;
};

/// A glyph of a laid-out text: the atlas cell and its top-left corner in the block (y down).
struct PlacedGlyph {
    float x = 0.0f;
    float y = 0.0f;
    const AtlasGlyph* glyph = nullptr;
    /// The grown glyph drawn first in the outline colour; null without an outline.
    const AtlasGlyph* outline = nullptr;
    float outlineX = 0.0f;
    float outlineY = 0.0f;
};

struct TextBlock {
    std::vector<PlacedGlyph> glyphs;
    float width = 0.0f;
    float height = 0.0f;
    int lineCount = 0;
};

/// Measures and lays out UTF-8 text: line feeds, greedy wrapping at spaces and around CJK
/// characters (a word longer than the width breaks anywhere), alignment inside the wrap width
/// (or the widest line). Characters the font lacks come from a fallback face.
class TextLayout {
public:
    TextLayout(FontLibrary& fonts, GlyphAtlas& atlas) : fonts_(fonts), atlas_(atlas) {}

    /// Glyphs rasterised into the atlas as needed. Empty when the font cannot be loaded.
    TextBlock Layout(std::string_view text, std::string_view font, const TextStyle& style);
    /// Only the size of the block; no atlas work.
    TextBlock Measure(std::string_view text, std::string_view font, const TextStyle& style);

private:
    TextBlock Build(std::string_view text, std::string_view font, const TextStyle& style,
                    bool place);

    FontLibrary& fonts_;
    GlyphAtlas& atlas_;
};

}  // namespace engine
