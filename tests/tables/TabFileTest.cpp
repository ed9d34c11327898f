/*
 * Specifies how TabFile::Parse turns text into a table: the first line is the header, the second
 * the definitions, and each later line a data row split at tabs. Cells stay plain text here, so
 * numbers are not checked. Faults in the structure raise a TableError whose message starts with
 * the file name given to Parse.
 */
#include "tables/TabFile.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tables/TableError.h"

namespace {

using AppSettings::TabFile;
using AppSettings::TableError;
using Cells = std::vector<std::string>;

// Copies the cells out of the row objects so that whole tables can be compared with ==.
std::vector<Cells> CellsOf(const TabFile& table) {
    std::vector<Cells> rows;
    for (const auto& row : table.Rows()) {
        rows.push_back(row.Values());
    }
    return rows;
}

TEST(TabFileTest, SplitsHeaderDefinitionAndRowsAtTabsOnly) {
    const TabFile table =
        TabFile::Parse("Id\tName\tList\nint\tstring\nint[]\n1\ta b\t1,2\n2\t\t\n", "T.bytes");
    EXPECT_EQ(table.Header(), (Cells{"Id", "Name", "List"}));
    // The definition line may be shorter than the header, here two entries for three columns; the
    // reverse is an error.
    EXPECT_EQ(table.Definitions(), (Cells{"int", "string"}));
    // "int[]" on a line of its own is a data row: the definition line is line 2 only.
    EXPECT_EQ(CellsOf(table), (std::vector<Cells>{{"int[]"}, {"1", "a b", "1,2"}, {"2", "", ""}}));
    EXPECT_EQ(table.Rows()[1].RowNumber(), 2);
}

TEST(TabFileTest, CrLfAndLfGiveTheSameCellsWithOrWithoutAFinalBreak) {
    // This text lacks the final break and the CRLF one has it, so comparing the two covers both
    // differences at once.
    const TabFile lf = TabFile::Parse("Id\tText\nint\tstring\n1\tone\n2\ttwo", "T.bytes");
    const TabFile crlf =
        TabFile::Parse("Id\tText\r\nint\tstring\r\n1\tone\r\n2\ttwo\r\n", "T.bytes");
    EXPECT_EQ(CellsOf(lf), (std::vector<Cells>{{"1", "one"}, {"2", "two"}}));
    EXPECT_EQ(CellsOf(crlf), CellsOf(lf));
}

TEST(TabFileTest, EmptyTextAndHeaderWithDefinitionAreTablesWithoutRows) {
    EXPECT_TRUE(TabFile::Parse("", "T.bytes").Rows().empty());
    EXPECT_TRUE(TabFile::Parse("Id\r\nint\r\n", "T.bytes").Rows().empty());
}

TEST(TabFileTest, ByteOrderMarkIsNotPartOfTheFirstColumnName) {
    // The hex escape ends at "I" only because that is no hex digit; a column name starting with A
    // to F would need the literal split in two.
    EXPECT_EQ(TabFile::Parse("\xEF\xBB\xBFId\nint\n", "T.bytes").Header(), (Cells{"Id"}));
}

// Parse compares first cells as text. The clash of 1 and 01 as int keys shows up later, when
// TableSettings loads the rows.
TEST(TabFileTest, FirstCellsThatDifferAsTextPassEvenIfTheyMeanTheSameNumber) {
    EXPECT_EQ(TabFile::Parse("Id\nint\n1\n01\n", "T.bytes").Rows().size(), 2u);
}

struct BrokenCase {
    // Becomes part of the test name through the lambda below, so it must be unique and made of
    // letters, digits or underscores.
    const char* name;
    const char* text;
    const char* message;
};

void PrintTo(const BrokenCase& c, std::ostream* out) {
    *out << c.name;
}

class BrokenTabFileTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenTabFileTest, RaisesAnErrorThatNamesTheFileAndTheFault) {
    try {
        TabFile::Parse(GetParam().text, "T.bytes");
        FAIL() << "parsed a broken table";
    } catch (const TableError& error) {
        EXPECT_EQ(std::string(error.what()), std::string("table T.bytes: ") + GetParam().message);
    }
}

// A final line break does not open a second line, so "Id\tText\r\n" is still only a header. Blank
// lines between rows do count as rows with an empty first cell: in the last case they are rows 2
// and 3, which collide.
INSTANTIATE_TEST_SUITE_P(
    Format, BrokenTabFileTest,
    ::testing::Values(BrokenCase{"HeaderOnly", "Id\tText", "header line without a definition line"},
                      BrokenCase{"HeaderOnlyWithBreak", "Id\tText\r\n",
                                 "header line without a definition line"},
                      BrokenCase{"NoHeader", "\nint\n1\n", "no header line"},
                      BrokenCase{"DefinitionTooLong", "Id\nint\tstring\n",
                                 "definition line has more entries than the header line"},
                      BrokenCase{"DuplicateFirstCell", "Id\tText\nint\tstring\n1\ta\n2\tb\n1\tc\n",
                                 "rows 1 and 3 share the first cell \"1\""},
                      BrokenCase{"TwoBlankRows", "Id\nint\n1\n\n\n2\n",
                                 "rows 2 and 3 share the first cell \"\""}),
    [](const auto& info) { return info.param.name; });

}  // namespace
