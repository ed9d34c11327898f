/*
 * Follows glyph ink from single bitmaps to the shared images. GlyphAtlas rasterises a glyph at its
 * first request and keeps it, LabelSheet draws whole labels into cells of their own, and Dilate
 * grows a bitmap into an outline. Most ink checks count bright pixels instead of comparing exact
 * shapes, so they do not hang on the details of the font.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Log.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/LabelSheet.h"

namespace engine {
namespace {

// Counts the pixels brighter than 128 in the glyph's rectangle. The image is stored row by row, so
// a pixel's index is its row times the atlas side plus its column.
int Coverage(const GlyphAtlas& atlas, const AtlasGlyph& glyph) {
    int lit = 0;
    for (int y = 0; y < glyph.height; ++y) {
        for (int x = 0; x < glyph.width; ++x) {
            lit += atlas.pixels()[static_cast<std::size_t>((glyph.y + y) * atlas.size() + glyph.x +
                                                           x)] > 128;
        }
    }
    return lit;
}

class GlyphAtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        font_ = fonts_.Get("Rubik-Bold");
        // A fatal failure in SetUp keeps the test body from running, so the tests can dereference
        // font_ freely.
        ASSERT_TRUE(font_);
    }
    FontLibrary fonts_;
    std::shared_ptr<const Font> font_;
};

TEST_F(GlyphAtlasTest, GlyphIsRasterisedOnceAndKept) {
    GlyphAtlas atlas(256);
    const auto before = atlas.version();
    const AtlasGlyph* first = atlas.Glyph(*font_, U'8', 32);
    ASSERT_NE(first, nullptr);
    EXPECT_GT(atlas.version(), before);
    const auto after = atlas.version();
    EXPECT_EQ(atlas.Glyph(*font_, U'8', 32), first);
    // The version moves only when something is drawn, so a repeated request leaves it unchanged.
    EXPECT_EQ(atlas.version(), after);
    EXPECT_EQ(atlas.glyphCount(), 1u);
    EXPECT_GT(Coverage(atlas, *first), 20);
    // The pixel size is part of what identifies a glyph.
    EXPECT_NE(atlas.Glyph(*font_, U'8', 48), first);
}

TEST_F(GlyphAtlasTest, OutlinedGlyphIsTheGlyphGrown) {
    GlyphAtlas atlas(256);
    const AtlasGlyph plain = *atlas.Glyph(*font_, U'2', 40);
    const AtlasGlyph outlined = *atlas.Glyph(*font_, U'2', 40, 3);
    // An outline of 3 adds 3 pixels on each side, hence 6 in width and height, and moves the left
    // edge 3 to the left.
    EXPECT_EQ(outlined.width, plain.width + 6);
    EXPECT_EQ(outlined.height, plain.height + 6);
    EXPECT_EQ(outlined.offsetX, plain.offsetX - 3);
    EXPECT_GT(Coverage(atlas, outlined), Coverage(atlas, plain));
}

TEST_F(GlyphAtlasTest, SolidCornerServesPlainRectangles) {
    GlyphAtlas atlas(64);
    EXPECT_EQ(atlas.pixels()[0], 255);
    EXPECT_EQ(atlas.pixels()[3 * 64 + 3], 255);
}

TEST_F(GlyphAtlasTest, FullAtlasRefusesWithOneError) {
    GlyphAtlas atlas(48);
    LogCapture log;
    int refused = 0;
    // A side of 48 cannot hold 26 letters at size 30. Several requests may be refused, but the
    // error is logged once.
    for (char32_t c = U'A'; c <= U'Z'; ++c) {
        refused += atlas.Glyph(*font_, c, 30) == nullptr;
    }
    EXPECT_GT(refused, 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST(LabelSheetTest, EachLabelGetsOneCellWithItsGlyphs) {
    FontLibrary fonts;
    GlyphAtlas atlas;
    LabelSheet sheet(fonts, atlas, "Rubik-Bold", 64, 4);
    // An empty label takes no cell, which is why the count at the end is 2.
    EXPECT_FALSE(sheet.Cell("").has_value());
    const auto cell = sheet.Cell("512K");
    ASSERT_TRUE(cell.has_value());
    EXPECT_EQ(sheet.Cell("512K")->u0, cell->u0);
    EXPECT_NE(sheet.Cell("2")->u0, cell->u0);
    int lit = 0;
    // u0 and v0 are fractions of the sheet's side, so multiplying by it gives the cell's first
    // pixel.
    const int x0 = static_cast<int>(cell->u0 * sheet.size());
    const int y0 = static_cast<int>(cell->v0 * sheet.size());
    for (int y = y0; y < y0 + 64; ++y) {
        for (int x = x0; x < x0 + 64; ++x) {
            lit += sheet.pixels()[static_cast<std::size_t>(y * sheet.size() + x)] > 128;
        }
    }
    EXPECT_GT(lit, 100);
    EXPECT_EQ(sheet.labelCount(), 2u);
}

// Two inked pixels, 255 and 100 side by side, grown by 2: each pixel of the outline takes the
// strongest reach of either, fading with the distance, nothing past the disc's rim.
TEST(DilateTest, EachPixelTakesTheStrongestReachOfTheInkAroundIt) {
    GlyphBitmap dot;
    dot.width = 2;
    dot.height = 1;
    dot.offsetX = 5;
    dot.offsetY = -7;
    dot.pixels = {255, 100};
    // The margin of 2 moves the ink to (2,2) and (3,2) in a 6 by 5 bitmap and lowers both offsets
    // by 2.
    const GlyphBitmap grown = Dilate(dot, 2);
    ASSERT_EQ(grown.width, 6);
    ASSERT_EQ(grown.height, 5);
    EXPECT_EQ(grown.offsetX, 3);
    EXPECT_EQ(grown.offsetY, -9);
    struct Case {
        int x;
        int y;
        int value;
    };
    // The values fit ink * (2.5 - distance), with the factor held between 0 and 1 and the fraction
    // dropped. At (0,2) the distance to the 255 pixel is 2, giving 127; at (1,0) it is about 2.24,
    // giving 67. At (4,2) the 255 pixel still gives 127 and beats the nearer 100. The corners lie
    // about 2.83 away and stay 0.
    for (const Case& c : {Case{2, 2, 255}, Case{3, 2, 255}, Case{0, 2, 127}, Case{5, 2, 50},
                          Case{4, 2, 127}, Case{1, 0, 67}, Case{0, 0, 0}, Case{5, 4, 0},
                          Case{4, 0, 26}}) {
        EXPECT_EQ(grown.pixels[static_cast<std::size_t>(c.y * grown.width + c.x)], c.value)
            << "at " << c.x << "," << c.y;
    }
}

}  // namespace
}  // namespace engine
