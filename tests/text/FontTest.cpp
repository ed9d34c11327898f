/*
 * Checks the way from a font name to a font that can draw a given character. FontLocator maps the
 * name to an installed face, FontLibrary loads and shares fonts and picks another one for
 * characters the first lacks, and DecodeUtf8 turns bytes into code points. The font tests need
 * Roboto, DejaVu Sans and WenQuanYi Micro Hei installed.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/FontLocator.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

struct AliasCase {
    const char* name;
    const char* family;
};

class FontAliasTest : public ::testing::TestWithParam<AliasCase> {};

TEST_P(FontAliasTest, GameFontNamesMapToInstalledFamilies) {
    // Must exist before Find is called, since the test counts the warnings logged during it.
    LogCapture log;
    const auto face = FontLocator::Find(GetParam().name);
    ASSERT_TRUE(face.has_value());
    EXPECT_EQ(face->family, GetParam().family);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u) << "an alias must not count as a fallback";
    EXPECT_TRUE(Font::Load(*face) != nullptr);
}

INSTANTIATE_TEST_SUITE_P(Names, FontAliasTest,
                         ::testing::Values(AliasCase{"Rubik-Medium", "Roboto"},
                                           AliasCase{"ROBOTO-BOLD", "Roboto"},
                                           AliasCase{"Rubik-Bold", "Roboto"},
                                           AliasCase{"DejaVu Sans-Bold", "DejaVu Sans"}));

TEST(FontLocatorTest, BoldAliasPicksTheBoldFace) {
    const auto bold = FontLocator::Find("ROBOTO-BOLD");
    const auto regular = FontLocator::Find("Roboto");
    ASSERT_TRUE(bold && regular);
    EXPECT_NE(bold->path, regular->path);
    // Relies on the installed bold file having "Bold" in its path.
    EXPECT_NE(bold->path.find("Bold"), std::string::npos) << bold->path;
}

TEST(FontLocatorTest, MissingFamilyFallsBackWithAWarning) {
    LogCapture log;
    const auto face = FontLocator::Find("NoSuchFamily-Bold");
    ASSERT_TRUE(face.has_value());
    EXPECT_TRUE(log.HasPrefix(LogLevel::Warning, "Fonts: \"NoSuchFamily-Bold\" is not installed"));
}

TEST(FontLibraryTest, ChineseFallsBackToTheCjkFace) {
    FontLibrary fonts;
    const auto latin = fonts.Get("Rubik-Bold");
    ASSERT_TRUE(latin);
    // A precondition: if the Latin font had this character, the fallback would not be exercised.
    ASSERT_FALSE(latin->HasGlyph(U'\u4E2D'));
    const Font& chosen = fonts.FontFor(*latin, U'\u4E2D');
    EXPECT_EQ(chosen.face().family, "WenQuanYi Micro Hei");
    EXPECT_TRUE(chosen.HasGlyph(U'\u4E2D'));
    // Compares addresses: a character the font has must come back in that same font, not in a
    // copy.
    EXPECT_EQ(&fonts.FontFor(*latin, U'A'), latin.get());
}

TEST(FontLibraryTest, SameNameGivesTheSameFont) {
    FontLibrary fonts;
    EXPECT_EQ(fonts.Get("Rubik-Medium"), fonts.Get("rubik-medium"));
    // Two names that resolve to one face share one font object, so the sharing goes beyond the
    // spelling of the name.
    EXPECT_EQ(fonts.Get("Rubik-Medium"), fonts.Get("Roboto-Medium"));
}

// Each byte that belongs to no valid sequence becomes one U+FFFD, so the number of replacements
// equals the number of bad bytes: two for the overlong slash, three for the encoded surrogate. The
// valid bytes E4 B8 AD join into 4E2D.
TEST(Utf8Test, DecodesAndReplacesMalformedSequences) {
    EXPECT_EQ(DecodeUtf8("a\xE4\xB8\xAD"), U"a\u4E2D");
    EXPECT_EQ(DecodeUtf8("\xC0\xAF"), U"\uFFFD\uFFFD");            // overlong slash
    EXPECT_EQ(DecodeUtf8("x\xE4\xB8"), U"x\uFFFD\uFFFD");          // cut short
    EXPECT_EQ(DecodeUtf8("\xED\xA0\x80"), U"\uFFFD\uFFFD\uFFFD");  // surrogate
}

}  // namespace
}  // namespace engine
