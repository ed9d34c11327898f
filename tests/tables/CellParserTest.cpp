/*
 * Pins down how table cells become numbers. A single int cell is converted strictly: surrounding
 * blanks, a sign and leading zeros pass, while text such as 7.5 or 7x raises a TableError that
 * carries the caller's description of the cell. Elements of an int array are read leniently
 * instead, with 0 standing in for what cannot be read. A last test covers cutting a name at its
 * first dot.
 */
#include "tables/CellParser.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tables/StringUtil.h"
#include "tables/TableError.h"

namespace {

using AppSettings::CellParser;

struct IntCase {
    std::string text;
    std::optional<int> value;  // nothing: the load must stop
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of IntCase.
// The quotes keep empty and blank texts visible in a failure message.
void PrintTo(const IntCase& c, std::ostream* out) {
    *out << '"' << c.text << '"';
}

class IntCellTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(IntCellTest, ConvertsStrictlyOrStopsTheLoad) {
    const IntCase& c = GetParam();
    if (c.value) {
        EXPECT_EQ(CellParser::ToInt(c.text, "cell"), *c.value);
    } else {
        EXPECT_THROW(CellParser::ToInt(c.text, "cell"), AppSettings::TableError);
    }
}

// An empty cell reads as 0, but one of blanks alone stops the load. The smallest int is spelled as
// a subtraction because the literal 2147483648 does not fit in an int.
INSTANTIATE_TEST_SUITE_P(
    Cells, IntCellTest,
    ::testing::Values(IntCase{"", 0}, IntCase{" 7 ", 7}, IntCase{"-12", -12}, IntCase{"+5", 5},
                      IntCase{"01", 1}, IntCase{"2147483647", 2147483647},
                      IntCase{"-2147483648", -2147483647 - 1}, IntCase{"2147483648", std::nullopt},
                      IntCase{"7.5", std::nullopt}, IntCase{"7x", std::nullopt},
                      IntCase{"  ", std::nullopt}, IntCase{"+-3", std::nullopt},
                      IntCase{"-", std::nullopt}));

TEST(IntCellTest, ErrorNamesTheCellAndItsText) {
    try {
        CellParser::ToInt("7.5", "CubeTip.bytes, row 3, column 1");
        FAIL() << "no error";
    } catch (const AppSettings::TableError& error) {
        EXPECT_STREQ(error.what(),
                     "CubeTip.bytes, row 3, column 1: \"7.5\" is not a 32-bit integer");
    }
}

TEST(IntArrayCellTest, ElementsAreLenient) {
    EXPECT_EQ(CellParser::ToIntArray("3,x,,5"), (std::vector<int>{3, 0, 0, 5}));
    EXPECT_EQ(CellParser::ToIntArray(""), (std::vector<int>{0}));
    EXPECT_EQ(CellParser::ToIntArray("1,2,4"), (std::vector<int>{1, 2, 4}));
    // 9999999999 exceeds an int, and the trailing comma opens a third, empty element, so both give
    // 0.
    EXPECT_EQ(CellParser::ToIntArray(" 8 ,9999999999,"), (std::vector<int>{8, 0, 0}));
}

TEST(StringUtilTest, WithoutExtensionCutsAtTheFirstDot) {
    EXPECT_EQ(Vyx::StringUtil::WithoutExtension("CubeMatrix.bytes"), "CubeMatrix");
    EXPECT_EQ(Vyx::StringUtil::WithoutExtension("a.b.c"), "a");
    EXPECT_EQ(Vyx::StringUtil::WithoutExtension("Localization"), "Localization");
    EXPECT_EQ(Vyx::StringUtil::WithoutExtension(""), "");
    EXPECT_EQ(Vyx::StringUtil::WithoutExtension(".bytes"), "");
}

}  // namespace
