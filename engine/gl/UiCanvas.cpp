/*
 * Turns rectangles, rounded boxes and text into one ordered list of atlas-textured quads. Shapes
 * and glyphs end in Push, which applies the current clip, so the order of calls is the order of
 * drawing. Models go into a list of their own and remember their place among the quads. Clear
 * empties both lists but leaves the clip and the design size as they were.
 */
#include "engine/gl/UiCanvas.h"

#include <algorithm>

namespace engine {

void UiCanvas::SetDesignSize(float width, float height) {
    // A size that is not positive is ignored and the previous one stays.
    if (width > 0.0f && height > 0.0f) {
        designWidth_ = width;
        designHeight_ = height;
    }
}

void UiCanvas::Push(const UiQuad& quad) {
    if (!clip_) {
        quads_.push_back(quad);
        return;
    }
    const UiRect& c = *clip_;
    const UiRect& r = quad.rect;
    const float x0 = std::max(r.x, c.x);
    const float y0 = std::max(r.y, c.y);
    const float x1 = std::min(r.x + r.width, c.x + c.width);
    const float y1 = std::min(r.y + r.height, c.y + c.height);
    // Rectangles that merely touch the clip are dropped too. The width and height tests also
    // protect the divisions below.
    if (x1 <= x0 || y1 <= y0 || r.width <= 0.0f || r.height <= 0.0f) {
        return;
    }
    // Texture coordinates are cut in the same proportion as the rectangle.
    const auto u = [&](float x) { return quad.u0 + (quad.u1 - quad.u0) * (x - r.x) / r.width; };
    const auto v = [&](float y) { return quad.v0 + (quad.v1 - quad.v0) * (y - r.y) / r.height; };
    // A quad from x = 0 to 100 cut at x = 25 starts a quarter of the way into its texture range,
    // so the visible part looks as it did uncut.
    quads_.push_back({{x0, y0, x1 - x0, y1 - y0}, u(x0), v(y0), u(x1), v(y1), quad.color});
}

void UiCanvas::AddRect(const UiRect& rect, const Color& color) {
    // All four coordinates name the same spot inside the solid corner, so clipping cannot move the
    // lookup onto a glyph.
    const float texel = GlyphAtlas::kSolidTexel / static_cast<float>(atlas_.size());
    Push({rect, texel, texel, texel, texel, color});
}

void UiCanvas::AddDiscPart(const AtlasGlyph& disc, const UiRect& rect, float fu0, float fv0,
                           float fu1, float fv1, const Color& color) {
    const auto size = static_cast<float>(atlas_.size());
    // The fractions run from 0 to 1 across the disc and become atlas coordinates, so 0 to 0.5 both
    // ways picks its top-left quarter.
    const auto u = [&](float f) { return (static_cast<float>(disc.x) + f * disc.width) / size; };
    const auto v = [&](float f) { return (static_cast<float>(disc.y) + f * disc.height) / size; };
    Push({rect, u(fu0), v(fv0), u(fu1), v(fv1), color});
}

void UiCanvas::AddRoundedRect(const UiRect& rect, float radius, const Color& color) {
    // A 100 x 40 box with radius 30 is held to 20: the middle band is 60 x 40 and the side bands
    // have no height. The seven pieces do not overlap, so a translucent colour is not blended
    // twice.
    const float r = std::clamp(radius, 0.0f, std::min(rect.width, rect.height) * 0.5f);
    const AtlasGlyph* disc = r >= 0.5f ? atlas_.Disc() : nullptr;
    if (disc == nullptr) {
        AddRect(rect, color);
        return;
    }
    const float x0 = rect.x, y0 = rect.y;
    const float x1 = rect.x + rect.width, y1 = rect.y + rect.height;
    // Middle band full height, the side bands between the corners, a quarter disc per corner.
    AddRect({x0 + r, y0, rect.width - 2 * r, rect.height}, color);
    AddRect({x0, y0 + r, r, rect.height - 2 * r}, color);
    AddRect({x1 - r, y0 + r, r, rect.height - 2 * r}, color);
    AddDiscPart(*disc, {x0, y0, r, r}, 0.0f, 0.0f, 0.5f, 0.5f, color);
    AddDiscPart(*disc, {x1 - r, y0, r, r}, 0.5f, 0.0f, 1.0f, 0.5f, color);
    AddDiscPart(*disc, {x0, y1 - r, r, r}, 0.0f, 0.5f, 0.5f, 1.0f, color);
    AddDiscPart(*disc, {x1 - r, y1 - r, r, r}, 0.5f, 0.5f, 1.0f, 1.0f, color);
}

void UiCanvas::AddModel(GameObject& object, float centreX, float centreY, float unit) {
    // The present quad count marks the model's depth: quads already in the list lie under it,
    // later ones over it. Quads dropped by the clip are not counted.
    models_.push_back({Ref<GameObject>(object), quads_.size(), centreX, centreY, unit});
}

void UiCanvas::AddText(const UiRect& rect, std::string_view text, std::string_view font,
                       const UiTextStyle& style, float alpha) {
    TextStyle textStyle = style.text;
    if (textStyle.maxWidth <= 0.0f && textStyle.align != TextAlign::Left) {
        textStyle.maxWidth = rect.width;  // aligned inside the rectangle, not the text's width
    }
    const TextBlock block = layout_.Layout(text, font, textStyle);
    const float left = rect.x;
    // Text taller than the rectangle sticks out equally at both ends: a block of 60 in a height of
    // 40 starts 10 above it.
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
    // One atlas pixel covers one canvas unit, so the glyph's size serves both for the rectangle
    // and, divided by the atlas size, for the texture range.
    Push({{x, y, static_cast<float>(glyph.width), static_cast<float>(glyph.height)},
          glyph.x / size,
          glyph.y / size,
          (glyph.x + glyph.width) / size,
          (glyph.y + glyph.height) / size,
          color});
}

}  // namespace engine
