#include "engine/android/ModifiedUtf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::android::FromModifiedUtf8;
using engine::android::ToModifiedUtf8;

struct Case {
    std::string utf8;
    std::string modified;
};

TEST(ModifiedUtf8Test, NulAndCharactersOutsideTheBmpTakeTheirJniForm) {
    const Case cases[] = {
        {"plain", "plain"},
        {"中文", "中文"},                                   // three bytes each, the same
        {std::string("a\0b", 3), "a\xC0\x80" "b"},         // NUL as two bytes
        {"\xF0\x9F\x98\x80", "\xED\xA0\xBD\xED\xB8\x80"},  // U+1F600 as its surrogates
        {"\xF4\x8F\xBF\xBF", "\xED\xAF\xBF\xED\xBF\xBF"},  // U+10FFFF, the last
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToModifiedUtf8(c.utf8), c.modified) << c.utf8;
        EXPECT_EQ(FromModifiedUtf8(c.modified), c.utf8) << c.utf8;
    }
}

TEST(ModifiedUtf8Test, BrokenInputBecomesReplacementCharacters) {
    const std::string replacement = "\xEF\xBF\xBD";
    const Case cases[] = {
        {"\xFF", replacement},                         // no such lead byte
        {"a\xE4\xB8", "a" + replacement + replacement},  // cut short
        {"\xC0\xAF", replacement + replacement},       // overlong
        {"\xED\xA0\x80", replacement + replacement + replacement},  // a surrogate in UTF-8
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToModifiedUtf8(c.utf8), c.modified);
    }
    // A lone surrogate from Java.
    EXPECT_EQ(FromModifiedUtf8("\xED\xA0\xBDx"), replacement + "x");
    EXPECT_EQ(FromModifiedUtf8("\xED\xB8\x80"), replacement);
}

}  // namespace
