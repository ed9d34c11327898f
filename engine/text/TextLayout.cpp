/*
 * Turns UTF-8 text into positioned glyphs, or just into the size they would take. Build decodes
 * the text into items, each with the font that has the character and its advance, lets BreakLines
 * split them into index ranges, and derives the block's size from those. Measure stops there;
 * Layout goes on to fetch glyphs from the atlas and walks a pen along each line. Both share this
 * path, so a measured size matches the laid-out one for the same text, font and style.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>

#include "engine/text/Utf8.h"

namespace engine {
namespace {

// One decoded character with the font that supplies it, which may be a fallback; a line feed has
// advance 0.
struct Item {
    char32_t codepoint;
    const Font* font;
    float advance;
};

// A half-open range of items, [begin, end). The range may end in spaces, but width leaves them
// out.
struct Line {
    std::size_t begin;
    std::size_t end;
    float width;
};

// 0x3000 is the ideographic space. IsCjk covers it too, so code that treats spaces differently has
// to ask here as well.
bool IsSpace(char32_t cp) {
    return cp == U' ' || cp == U'\t' || cp == 0x3000;
}

float WidthOf(const std::vector<Item>& items, std::size_t begin, std::size_t end) {
    // Trailing spaces do not count for alignment.
    while (end > begin && IsSpace(items[end - 1].codepoint)) {
        --end;
    }
    float width = 0.0f;
    for (std::size_t i = begin; i < end; ++i) {
        width += items[i].advance;
    }
    return width;
}

/// Greedy lines: break at the last opportunity before the width runs out.
std::vector<Line> BreakLines(const std::vector<Item>& items, float maxWidth) {
    std::vector<Line> lines;
    std::size_t begin = 0;
    std::size_t lastBreak = 0;  // index where a new line may start; 0 = none yet
    float width = 0.0f;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const char32_t cp = items[i].codepoint;
        if (cp == U'\n') {
            lines.push_back({begin, i, WidthOf(items, begin, i)});
            // The line feed belongs to neither line. Text that ends in one therefore gets a last,
            // empty line that still adds height.
            begin = i + 1;
            lastBreak = 0;
            width = 0.0f;
            continue;
        }
        // A line may start at i after a space or next to a CJK character, but not with a space:
        // spaces stay at the end of the line before, where WidthOf drops them.
        if (i > begin &&
            (IsCjk(cp) || IsCjk(items[i - 1].codepoint) || IsSpace(items[i - 1].codepoint)) &&
            !IsSpace(cp)) {
            lastBreak = i;
        }
        width += items[i].advance;
        // A space never forces a wrap, and i > begin leaves at least one item on each wrapped
        // line, so a very narrow width still makes progress. With advances of 10 and a width of
        // 35, "ab cd" overflows at "c" (40) and is cut at index 3: the first line is "ab " with
        // width 20.
        if (maxWidth > 0.0f && width > maxWidth && !IsSpace(cp) && i > begin) {
            const std::size_t cut = lastBreak > begin ? lastBreak : i;
            lines.push_back({begin, cut, WidthOf(items, begin, cut)});
            begin = cut;
            lastBreak = 0;
            width = 0.0f;
            // Items from the cut up to i move to the new line, so their advances are summed again.
            // There is no break point among them after the cut, as the cut was the latest one.
            for (std::size_t k = begin; k <= i; ++k) {
                width += items[k].advance;
            }
        }
    }
    // What is left always forms a line, so empty text still has one line of width 0 and a line's
    // height.
    lines.push_back({begin, items.size(), WidthOf(items, begin, items.size())});
    return lines;
}

}  // namespace

TextBlock TextLayout::Layout(std::string_view text, std::string_view font, const TextStyle& style) {
    return Build(text, font, style, true);
}

TextBlock TextLayout::Measure(std::string_view text, std::string_view font,
                              const TextStyle& style) {
    return Build(text, font, style, false);
}

TextBlock TextLayout::Build(std::string_view text, std::string_view fontName,
                            const TextStyle& style, bool place) {
    TextBlock block;
    const auto primary = fonts_.Get(fontName);
    if (!primary) {
        return block;
    }
    const auto size = static_cast<float>(style.size);
    std::vector<Item> items;
    for (const char32_t cp : DecodeUtf8(text)) {
        const Font& font = fonts_.FontFor(*primary, cp);
        items.push_back({cp, &font, cp == U'\n' ? 0.0f : font.Advance(cp, size)});
    }
    const std::vector<Line> lines = BreakLines(items, style.maxWidth);
    // The primary font alone sets ascent and line step, so a fallback character does not shift the
    // lines.
    const FontMetrics metrics = primary->Metrics(size);
    const float lineStep = metrics.lineHeight() + style.lineSpacing;
    for (const Line& line : lines) {
        block.width = std::max(block.width, line.width);
    }
    block.lineCount = static_cast<int>(lines.size());
    // Spacing lies only between lines: three lines of height 40 with spacing 5 give 45 * 3 - 5 =
    // 130.
    block.height = lineStep * static_cast<float>(lines.size()) - style.lineSpacing;
    if (!place) {
        return block;
    }
    // With a wrap width, lines align inside that width, while block.width still reports the widest
    // line. A line of 120 centred in 200 starts at 40.
    const float boxWidth = style.maxWidth > 0.0f ? style.maxWidth : block.width;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const Line& line = lines[n];
        float pen = 0.0f;
        if (style.align == TextAlign::Center) {
            pen = (boxWidth - line.width) * 0.5f;
        } else if (style.align == TextAlign::Right) {
            pen = boxWidth - line.width;
        }
        const float baseline = metrics.ascent + lineStep * static_cast<float>(n);
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Item& item = items[i];
            // A character without pixels, such as a space, places nothing but still moves the pen
            // below.
            if (const AtlasGlyph* glyph = atlas_.Glyph(*item.font, item.codepoint, style.size);
                glyph != nullptr && glyph->width > 0) {
                PlacedGlyph placed{pen + glyph->offsetX, baseline + glyph->offsetY, glyph};
                if (style.outline > 0) {
                    // The outline is a separate atlas glyph with its own offsets, so it gets its
                    // own position from the same pen and baseline.
                    placed.outline =
                        atlas_.Glyph(*item.font, item.codepoint, style.size, style.outline);
                    if (placed.outline != nullptr) {
                        placed.outlineX = pen + placed.outline->offsetX;
                        placed.outlineY = baseline + placed.outline->offsetY;
                    }
                }
                block.glyphs.push_back(placed);
            }
            pen += item.advance;
        }
    }
    return block;
}

}  // namespace engine
