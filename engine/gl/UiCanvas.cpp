#include "engine/gl/UiCanvas.h"

namespace engine {

void UiCanvas::SetDesignSize(float width, float height) {
    if (width > 0.0f && height > 0.0f) {
        designWidth_ = width;
        designHeight_ = height;
    }
}

void UiCanvas::AddRect(const UiRect& rect, const Color& color) {
    const float texel = GlyphAtlas::kSolidTexel / static_cast<float>(atlas_.size());
    quads_.push_back({rect, texel, texel, texel, texel, color});
}

void UiCanvas::AddText(const UiRect& rect, std::string_view text, std::string_view font,
                       const UiTextStyle& style, float alpha) {
    TextStyle textStyle = style.text;
    if (textStyle.maxWidth <= 0.0f && textStyle.align != TextAlign::Left) {
        textStyle.maxWidth = rect.width;  // aligned inside the rectangle, not the text's width
    }
    const TextBlock block = layout_.Layout(text, font, textStyle);
    const float left = rect.x;
    const float top = style.middle ? rect.y + (rect.height - block.height) * 0.5f : rect.y;
    Color outline = style.outlineColor;
    outline.a *= alpha;
    Color fill = style.color;
    fill.a *= alpha;
    // All outlines first, so a neighbour's outline never covers a letter.
    for (const PlacedGlyph& glyph : block.glyphs) {
        if (glyph.outline != nullptr) {
            AddGlyph(*glyph.outline, left + glyph.outlineX, top + glyph.outlineY, outline);
        }
    }
    for (const PlacedGlyph& glyph : block.glyphs) {
        AddGlyph(*glyph.glyph, left + glyph.x, top + glyph.y, fill);
    }
}

void UiCanvas::AddGlyph(const AtlasGlyph& glyph, float x, float y, const Color& color) {
    const auto size = static_cast<float>(atlas_.size());
    quads_.push_back({{x, y, static_cast<float>(glyph.width), static_cast<float>(glyph.height)},
                      glyph.x / size,
                      glyph.y / size,
                      (glyph.x + glyph.width) / size,
                      (glyph.y + glyph.height) / size,
                      color});
}

}  // namespace engine
