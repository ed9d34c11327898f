/*
 * Checks how TextLayout turns a string, a font name and a TextStyle into a measured size or into
 * placed glyphs. Measure works without touching the atlas, while Layout returns glyphs with their
 * atlas entries. Wrapping widths are derived from measured text, so the tests depend on
 * proportions and not on exact font metrics.
 */
#include <gtest/gtest.h>

#include "engine/text/TextLayout.h"

namespace engine {
namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    FontLibrary fonts_;
    GlyphAtlas atlas_;
    // Members are constructed in the order of declaration, so this one must stay below the two it
    // is given.
    TextLayout layout_{fonts_, atlas_};
};

TEST_F(TextLayoutTest, LongerNumbersMeasureWider) {
    TextStyle style;
    const float two = layout_.Measure("2", "Rubik-Bold", style).width;
    const float big = layout_.Measure("512K", "Rubik-Bold", style).width;
    EXPECT_GT(two, 0.0f);
    EXPECT_GT(big, two * 2.5f);
    EXPECT_EQ(atlas_.glyphCount(), 0u) << "measuring rasterises nothing";
}

TEST_F(TextLayoutTest, WrapsAtSpacesWithinTheWidth) {
    TextStyle style;
    style.size = 30;
    const float oneWord = layout_.Measure("merge", "Rubik-Medium", style).width;
    // One and a half words: a second word never fits beside the first, so each gets its own line.
    style.maxWidth = oneWord * 1.5f;
    const TextBlock block = layout_.Layout("merge merge merge", "Rubik-Medium", style);
    EXPECT_EQ(block.lineCount, 3);
    EXPECT_LE(block.width, style.maxWidth);
    // Three words of five letters; the spaces produce no glyphs.
    EXPECT_EQ(block.glyphs.size(), 15u);
}

TEST_F(TextLayoutTest, ChineseWrapsBetweenCharactersInTheCjkFace) {
    TextStyle style;
    style.size = 30;
    const std::string text = "\xE5\x90\x88\xE5\xB9\xB6\xE6\x96\xB9\xE5\x9D\x97";  // 合并方块
    const float width = layout_.Measure(text, "Rubik-Bold", style).width;
    // The four characters are about equally wide, so two of them need half the full width and fit,
    // while three would need three quarters.
    style.maxWidth = width * 0.6f;
    const TextBlock block = layout_.Layout(text, "Rubik-Bold", style);
    EXPECT_EQ(block.lineCount, 2);
    ASSERT_EQ(block.glyphs.size(), 4u);
    // Real ideographs, not the Latin font's empty box: each glyph has substantial size.
    for (const PlacedGlyph& glyph : block.glyphs) {
        EXPECT_GT(glyph.glyph->width, 15);
    }
}

TEST_F(TextLayoutTest, AlignmentPlacesTheLineInsideTheWidth) {
    TextStyle style;
    style.maxWidth = 400.0f;
    style.align = TextAlign::Center;
    const TextBlock centred = layout_.Layout("16", "Rubik-Bold", style);
    style.align = TextAlign::Right;
    const TextBlock right = layout_.Layout("16", "Rubik-Bold", style);
    style.align = TextAlign::Left;
    const TextBlock left = layout_.Layout("16", "Rubik-Bold", style);
    ASSERT_EQ(centred.glyphs.size(), 2u);
    EXPECT_LT(left.glyphs[0].x, 10.0f);
    // The glyph's own offset from the line start is the same in all three blocks and cancels out
    // in the differences. What remains is the free space, of which centring takes half; the
    // tolerance of 1 leaves room for rounding.
    EXPECT_NEAR(centred.glyphs[0].x - left.glyphs[0].x, (right.glyphs[0].x - left.glyphs[0].x) / 2,
                1.0f);
    EXPECT_GT(right.glyphs[1].x + right.glyphs[1].glyph->width, 380.0f);
}

TEST_F(TextLayoutTest, OutlineComesWithEachGlyph) {
    TextStyle style;
    style.outline = 2;
    const TextBlock block = layout_.Layout("Hi", "Rubik-Bold", style);
    ASSERT_EQ(block.glyphs.size(), 2u);
    for (const PlacedGlyph& glyph : block.glyphs) {
        ASSERT_NE(glyph.outline, nullptr);
        // The outline bitmap is 2 pixels larger on each side, so it has to start 2 further left to
        // sit around its glyph.
        EXPECT_FLOAT_EQ(glyph.outlineX, glyph.x - 2.0f);
    }
}

TEST_F(TextLayoutTest, LineFeedsStartNewLines) {
    TextStyle style;
    const TextBlock one = layout_.Measure("a", "Rubik-Bold", style);
    const TextBlock three = layout_.Measure("a\nb\nc", "Rubik-Bold", style);
    EXPECT_EQ(three.lineCount, 3);
    // Line feeds alone set the height here, as the style is the default one and each line holds a
    // single letter.
    EXPECT_NEAR(three.height, one.height * 3, 1.0f);
}

}  // namespace
}  // namespace engine
