/*
 * Exercises the TableSettings base through a small probe table whose file lies in a temporary
 * folder. The first access reads the file, builds one ProbeSetting per row under its int key, then
 * counts, logs and announces the reload; later accesses serve the same objects. A reload updates
 * rows in place, so pointers handed out earlier stay valid and show the new values. Load itself
 * throws on a fault, while plain accesses and the ReloadAll calls log it and carry on. The table
 * is reached through static functions, so the fixture resets it around each test.
 */
#include "tables/TableSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ResourceRootFixture.h"
#include "engine/Log.h"
#include "tables/LangExtenions.h"

namespace {

using AppSettings::TabRow;
using engine::LogCapture;
using engine::LogLevel;

// A row as the table tool writes them: key, an int and an int array.
class ProbeSetting {
public:
    // The number of cells a row should have; a shorter row is logged against it, as in "1 cells of
    // 3".
    static constexpr size_t ColumnCount = 3;

    explicit ProbeSetting(const TabRow& row) { Reload(row); }
    // Serves both the first read and later updates of the same object. GetInt throws before its
    // assignment takes place, so a bad Number cell in a row with a known key leaves the old Number
    // and, because the array is read last, the old Values too.
    void Reload(const TabRow& row) {
        Id = row.GetInt(0);
        Number = row.GetInt(1);
        Values = AppSettings::LangExtenions::Get_int_array(row, row.Cell(2), "");
    }
    // Static, so that the key can be read from a raw row before any ProbeSetting exists for it.
    static int ParsePrimaryKey(const TabRow& row) { return row.GetInt(0); }
    int PrimaryKey() const { return Id; }

    int Id = 0;
    int Number = 0;
    std::vector<int> Values;
};

// The base takes the derived class as a parameter, which lets it use the static members below
// without virtual calls. ClassName appears in the log lines and errors.
class ProbeSettings : public AppSettings::TableSettings<ProbeSettings, ProbeSetting> {
public:
    static constexpr std::string_view ClassName = "ProbeSettings";
    // Relative to the "Setting" folder, where WriteTable puts its files.
    static inline const std::vector<std::string> TabFilePaths{"Probe.bytes"};
};

using Table = ProbeSettings;

// The header and definition lines that TabFile requires; the row texts in the tests are appended
// to it.
const std::string kHead = "Id\tNumber\tValues\r\nint\tint\tint[]\r\n";

std::vector<int> Ids() {
    std::vector<int> ids;
    for (const ProbeSetting& row : Table::GetAll()) {
        ids.push_back(row.Id);
    }
    return ids;
}

class TableSettingsTest : public ResourceRootFixture {
protected:
    // GoogleTest calls only the most derived SetUp, so the base has to be called by hand; without
    // it WriteTable would have no folder to write to.
    void SetUp() override {
        ResourceRootFixture::SetUp();
        // Also sets the reload count back to 0, from which the tests count.
        Table::ResetInstance();
    }
    void TearDown() override {
        Table::ResetInstance();
        ResourceRootFixture::TearDown();
    }
    void WriteProbe(const std::string& rows) const { WriteTable("Probe.bytes", kHead + rows); }
};

TEST_F(TableSettingsTest, FirstAccessLoadsOnceAndLogsTheReload) {
    // The keys are out of order on purpose: enumeration must follow the file, not sort them. Row 1
    // has an empty array cell, which reads as a single 0.
    WriteProbe("3\t8\t1,2\r\n1\t2\t\r\n2\t4\t4\r\n");
    int reloads = 0;
    Table::OnReload = [&reloads] { ++reloads; };
    LogCapture log;

    EXPECT_EQ(Table::ReloadCount(), 0);
    ASSERT_NE(Table::Get(1), nullptr);
    EXPECT_EQ(Table::Get(1)->Number, 2);
    EXPECT_EQ(Table::Get(1)->Values, (std::vector<int>{0}));
    EXPECT_EQ(Table::Get(3)->Values, (std::vector<int>{1, 2}));
    EXPECT_EQ(Table::Get(9), nullptr);
    EXPECT_EQ(Ids(), (std::vector<int>{3, 1, 2}));

    EXPECT_EQ(Table::ReloadCount(), 1);
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(Table::GetInstance().Count(), 3);
    EXPECT_TRUE(
        log.Has(LogLevel::Info,
                "Reload settings: AppSettings.ProbeSettings, Row Count: 3, Reload Count: 1"));
    EXPECT_EQ(log.Count(LogLevel::Info), 1u);
}

TEST_F(TableSettingsTest, EnumeratingTwiceGivesTheSameRowsWithoutReadingTheFileAgain) {
    WriteProbe("1\t2\t\r\n2\t4\t\r\n");
    auto all = Table::GetAll();  // lazy: nothing is read yet
    EXPECT_EQ(Table::ReloadCount(), 0);
    std::vector<const ProbeSetting*> first;
    for (const ProbeSetting& row : all) {
        first.push_back(&row);
    }
    // Had the second pass read the file again, it would find one row with Number 64 instead of the
    // two old ones.
    WriteProbe("1\t64\t\r\n");
    std::vector<const ProbeSetting*> second;
    for (const ProbeSetting& row : Table::GetAll()) {
        second.push_back(&row);
    }
    EXPECT_EQ(first, second);
    EXPECT_EQ(Table::Get(1)->Number, 2);
    EXPECT_EQ(Table::ReloadCount(), 1);
}

TEST_F(TableSettingsTest, ReloadAllRereadsTheFileAndUpdatesRowsInPlace) {
    WriteProbe("1\t2\t\r\n2\t4\t\r\n");
    const ProbeSetting* one = Table::Get(1);
    // The new file drops key 2, adds key 5 and lists it before key 1. Known rows keep their places
    // and new ones are appended, so the order becomes 1, 2, 5 and the logged row count is 3
    // although the file holds two rows.
    WriteProbe("5\t32\t\r\n1\t16\t\r\n");
    LogCapture log;

    Table::GetInstance().ReloadAll();

    EXPECT_EQ(Table::Get(1), one);
    EXPECT_EQ(one->Number, 16);
    EXPECT_EQ(Table::Get(2)->Number, 4) << "keys gone from the file stay";
    EXPECT_EQ(Ids(), (std::vector<int>{1, 2, 5}));
    EXPECT_EQ(Table::ReloadCount(), 2);
    EXPECT_TRUE(
        log.Has(LogLevel::Info,
                "Reload settings: AppSettings.ProbeSettings, Row Count: 3, Reload Count: 2"));
}

TEST_F(TableSettingsTest, ReloadAllWithStringReplacesOneRowAndKeepsTheRest) {
    WriteProbe("1\t2\t\r\n2\t4\t\r\n");
    const ProbeSetting* two = Table::Get(2);

    // The text needs the same two head lines as a file. It counts as a reload, and row 1, absent
    // from it, stays untouched.
    Table::GetInstance().ReloadAllWithString(kHead + "2\t128\t7,8\r\n");

    EXPECT_EQ(Table::Get(2), two);
    EXPECT_EQ(two->Number, 128);
    EXPECT_EQ(two->Values, (std::vector<int>{7, 8}));
    EXPECT_EQ(Table::Get(1)->Number, 2);
    EXPECT_EQ(Table::ReloadCount(), 2);
}

TEST_F(TableSettingsTest, DuplicateKeyOnTheFirstLoadRaisesTheDuplicateKeyError) {
    try {
        // "1" and "01" differ as text, so parsing lets them pass; they collide only as int keys.
        // Load is called directly because it lets the error through, which an access would log
        // instead.
        Table::GetInstance().Load(true, kHead + "1\t2\t\r\n01\t4\t\r\n");
        FAIL() << "no error for keys 1 and 01";
    } catch (const AppSettings::TableError& error) {
        EXPECT_STREQ(error.what(), "DuplicateKey, Class: ProbeSettings, File: Probe.bytes, Key: 1");
    }
    // A load that ends in an error is not counted.
    EXPECT_EQ(Table::ReloadCount(), 0);
}

TEST_F(TableSettingsTest, FailedFirstLoadIsLoggedAndTriedAgainAtTheNextAccess) {
    WriteProbe("1\t2\t\r\n2\t4\t\r\n01\t8\t\r\n");
    LogCapture log;

    ASSERT_NO_THROW(Table::Get(1));
    EXPECT_EQ(Table::ReloadCount(), 0);
    EXPECT_TRUE(log.Has(LogLevel::Error,
                        "Load settings failed: AppSettings.ProbeSettings: DuplicateKey, Class: "
                        "ProbeSettings, File: Probe.bytes, Key: 1"));
    EXPECT_EQ(Table::Get(2)->Number, 4) << "rows read before the error are served";
    // One error comes from Get(1) and one from Get(2) above, since the table does not count as
    // loaded after a failure.
    EXPECT_EQ(log.Count(LogLevel::Error), 2u) << "each access tries the load again";
    EXPECT_EQ(log.Count(LogLevel::Info), 0u);
}

TEST_F(TableSettingsTest, BadIntCellStopsTheLoadAndLeavesTheOldValuesWhole) {
    WriteProbe("1\t2\t\r\n");
    const ProbeSetting* one = Table::Get(1);
    LogCapture log;

    Table::GetInstance().ReloadAllWithString(kHead + "1\t7.5\t3\r\n");

    EXPECT_EQ(one->Number, 2);
    EXPECT_EQ(one->Values, (std::vector<int>{0}));
    EXPECT_EQ(Table::ReloadCount(), 1);
    // Rows are numbered from 1 but columns from 0, so column 1 is Number.
    EXPECT_TRUE(log.HasPrefix(LogLevel::Error,
                              "Load settings failed: AppSettings.ProbeSettings: "
                              "Probe.bytes, row 1, column 1: \"7.5\""));
}

TEST_F(TableSettingsTest, MissingFileIsALoggedErrorAndAnEmptyTable) {
    LogCapture log;
    EXPECT_EQ(Table::Get(1), nullptr);
    EXPECT_EQ(Table::ReloadCount(), 0);
    EXPECT_TRUE(log.HasPrefix(
        LogLevel::Error, "Load settings failed: AppSettings.ProbeSettings: table Probe.bytes"));
}

TEST_F(TableSettingsTest, EmptyFileLoadsWithoutRowsOrErrors) {
    WriteTable("Probe.bytes", "");
    LogCapture log;
    // Unlike a missing file, an empty one is a successful load: it is counted and logs no error.
    EXPECT_EQ(Table::GetInstance().Count(), 0);
    EXPECT_EQ(Table::ReloadCount(), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(TableSettingsTest, ShortRowIsLoggedAndItsMissingCellsReadAsEmpty) {
    // The first row has only its key. The two missing cells read as empty text, giving 0 and a
    // single 0 in the array, and the load goes on to row 2.
    WriteProbe("1\r\n2\t4\t8\r\n");
    LogCapture log;
    ASSERT_NE(Table::Get(1), nullptr);
    EXPECT_EQ(Table::Get(1)->Number, 0);
    EXPECT_EQ(Table::Get(1)->Values, (std::vector<int>{0}));
    EXPECT_EQ(Table::Get(2)->Values, (std::vector<int>{8}));
    EXPECT_TRUE(log.Has(LogLevel::Error,
                        "table Probe.bytes, row 1: 1 cells of 3, the missing ones read as empty"));
}

TEST_F(TableSettingsTest, OnReloadThatReadsTheTableDoesNotStartTheLoadAgain) {
    WriteProbe("1\t2\t\r\n2\t4\t\r\n");
    // -1 tells a callback that never ran apart from one that saw no rows.
    int rowsSeen = -1;
    Table::OnReload = [&rowsSeen] {
        rowsSeen = 0;
        // This runs inside the first access. The table must already count as loaded by then, or
        // this read would start another load and call the hook again.
        for ([[maybe_unused]] const ProbeSetting& row : Table::GetAll()) {
            ++rowsSeen;
        }
    };
    LogCapture log;
    EXPECT_EQ(Table::Get(2)->Number, 4);
    EXPECT_EQ(rowsSeen, 2);
    EXPECT_EQ(Table::ReloadCount(), 1);
    EXPECT_EQ(log.Count(LogLevel::Info), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(TableSettingsTest, TableFilesCachesOnlyWhenAsked) {
    WriteTable("Cached.bytes", "Id\nint\n1\n");
    const auto first = AppSettings::TableFiles::Get("Cached.bytes", true);
    WriteTable("Cached.bytes", "Id\nint\n1\n2\n");
    // Compares pointers: the cached table is returned although the file has gained a row since.
    EXPECT_EQ(AppSettings::TableFiles::Get("Cached.bytes", true), first);
    const auto reread = AppSettings::TableFiles::Get("Cached.bytes", false);
    EXPECT_EQ(reread->Rows().size(), 2u);
    // The uncached read has also replaced the stored table, so a cached request now returns the
    // newer one.
    EXPECT_EQ(AppSettings::TableFiles::Get("Cached.bytes", true), reread) << "cache replaced";
}

}  // namespace
