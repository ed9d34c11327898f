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
    static constexpr size_t ColumnCount = 3;

    explicit ProbeSetting(const TabRow& row) { Reload(row); }
    void Reload(const TabRow& row) {
        Id = row.GetInt(0);
        Number = row.GetInt(1);
        Values = AppSettings::LangExtenions::Get_int_array(row, row.Cell(2), "");
    }
    static int ParsePrimaryKey(const TabRow& row) { return row.GetInt(0); }
    int PrimaryKey() const { return Id; }

    int Id = 0;
    int Number = 0;
    std::vector<int> Values;
};

// Each test takes its own table class, so the single instances do not meet.
template <int N>
class ProbeSettings : public AppSettings::TableSettings<ProbeSettings<N>, ProbeSetting> {
public:
    static constexpr std::string_view ClassName = "ProbeSettings";
    static inline const std::vector<std::string> TabFilePaths{"Probe" + std::to_string(N) +
                                                              ".bytes"};
};

template <int N>
std::string FileOf() {
    return ProbeSettings<N>::TabFilePaths.front();
}

constexpr const char* kHead = "Id\tNumber\tValues\r\nint\tint\tint[]\r\n";

template <int N>
std::vector<int> IdsOf() {
    std::vector<int> ids;
    for (const ProbeSetting& row : ProbeSettings<N>::GetAll()) {
        ids.push_back(row.Id);
    }
    return ids;
}

using TableSettingsTest = ResourceRootFixture;

TEST_F(TableSettingsTest, FirstAccessLoadsOnceAndLogsTheReload) {
    using Table = ProbeSettings<1>;
    WriteTable(FileOf<1>(), std::string(kHead) + "3\t8\t1,2\r\n1\t2\t\r\n2\t4\t4\r\n");
    int reloads = 0;
    Table::OnReload = [&reloads] { ++reloads; };
    LogCapture log;

    EXPECT_EQ(Table::ReloadCount(), 0);
    ASSERT_NE(Table::Get(1), nullptr);
    EXPECT_EQ(Table::Get(1)->Number, 2);
    EXPECT_EQ(Table::Get(1)->Values, (std::vector<int>{0}));
    EXPECT_EQ(Table::Get(3)->Values, (std::vector<int>{1, 2}));
    EXPECT_EQ(Table::Get(9), nullptr);
    EXPECT_EQ(IdsOf<1>(), (std::vector<int>{3, 1, 2}));

    EXPECT_EQ(Table::ReloadCount(), 1);
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(Table::GetInstance().Count(), 3);
    EXPECT_TRUE(
        log.Has(LogLevel::Info,
                "Reload settings: AppSettings.ProbeSettings, Row Count: 3, Reload Count: 1"));
    EXPECT_EQ(log.Count(LogLevel::Info), 1u);
    Table::OnReload = nullptr;
}

TEST_F(TableSettingsTest, EnumeratingTwiceGivesTheSameRowsWithoutReadingTheFileAgain) {
    using Table = ProbeSettings<2>;
    WriteTable(FileOf<2>(), std::string(kHead) + "1\t2\t\r\n2\t4\t\r\n");
    auto all = Table::GetAll();  // lazy: nothing is read yet
    EXPECT_EQ(Table::ReloadCount(), 0);
    std::vector<const ProbeSetting*> first;
    for (const ProbeSetting& row : all) {
        first.push_back(&row);
    }
    WriteTable(FileOf<2>(), std::string(kHead) + "1\t64\t\r\n");
    std::vector<const ProbeSetting*> second;
    for (const ProbeSetting& row : Table::GetAll()) {
        second.push_back(&row);
    }
    EXPECT_EQ(first, second);
    EXPECT_EQ(Table::Get(1)->Number, 2);
    EXPECT_EQ(Table::ReloadCount(), 1);
}

TEST_F(TableSettingsTest, ReloadAllRereadsTheFileAndUpdatesRowsInPlace) {
    using Table = ProbeSettings<3>;
    WriteTable(FileOf<3>(), std::string(kHead) + "1\t2\t\r\n2\t4\t\r\n");
    const ProbeSetting* one = Table::Get(1);
    WriteTable(FileOf<3>(), std::string(kHead) + "5\t32\t\r\n1\t16\t\r\n");
    LogCapture log;

    Table::GetInstance().ReloadAll();

    EXPECT_EQ(Table::Get(1), one);
    EXPECT_EQ(one->Number, 16);
    EXPECT_EQ(Table::Get(2)->Number, 4) << "keys gone from the file stay";
    EXPECT_EQ(IdsOf<3>(), (std::vector<int>{1, 2, 5}));
    EXPECT_EQ(Table::ReloadCount(), 2);
    EXPECT_TRUE(
        log.Has(LogLevel::Info,
                "Reload settings: AppSettings.ProbeSettings, Row Count: 3, Reload Count: 2"));
}

TEST_F(TableSettingsTest, ReloadAllWithStringReplacesOneRowAndKeepsTheRest) {
    using Table = ProbeSettings<4>;
    WriteTable(FileOf<4>(), std::string(kHead) + "1\t2\t\r\n2\t4\t\r\n");
    const ProbeSetting* two = Table::Get(2);

    Table::GetInstance().ReloadAllWithString(std::string(kHead) + "2\t128\t7,8\r\n");

    EXPECT_EQ(Table::Get(2), two);
    EXPECT_EQ(two->Number, 128);
    EXPECT_EQ(two->Values, (std::vector<int>{7, 8}));
    EXPECT_EQ(Table::Get(1)->Number, 2);
    EXPECT_EQ(Table::ReloadCount(), 2);
}

TEST_F(TableSettingsTest, DuplicateKeyOnTheFirstLoadRaisesTheDuplicateKeyError) {
    using Table = ProbeSettings<5>;
    try {
        Table::GetInstance().Load(true, std::string(kHead) + "1\t2\t\r\n01\t4\t\r\n");
        FAIL() << "no error for keys 1 and 01";
    } catch (const AppSettings::TableError& error) {
        EXPECT_STREQ(error.what(),
                     "DuplicateKey, Class: ProbeSettings, File: Probe5.bytes, Key: 1");
    }
    EXPECT_EQ(Table::ReloadCount(), 0);
}

TEST_F(TableSettingsTest, FailedFirstLoadIsLoggedAndTriedAgainAtTheNextAccess) {
    using Table = ProbeSettings<6>;
    WriteTable(FileOf<6>(), std::string(kHead) + "1\t2\t\r\n2\t4\t\r\n01\t8\t\r\n");
    LogCapture log;

    ASSERT_NO_THROW(Table::Get(1));
    EXPECT_EQ(Table::ReloadCount(), 0);
    EXPECT_TRUE(log.Has(LogLevel::Error,
                        "Load settings failed: AppSettings.ProbeSettings: DuplicateKey, Class: "
                        "ProbeSettings, File: Probe6.bytes, Key: 1"));
    EXPECT_EQ(Table::Get(2)->Number, 4) << "rows read before the error are served";
    EXPECT_EQ(log.Count(LogLevel::Error), 2u) << "each access tries the load again";
    EXPECT_EQ(log.Count(LogLevel::Info), 0u);
}

TEST_F(TableSettingsTest, BadIntCellStopsTheLoadAndLeavesTheOldValuesWhole) {
    using Table = ProbeSettings<7>;
    WriteTable(FileOf<7>(), std::string(kHead) + "1\t2\t\r\n");
    const ProbeSetting* one = Table::Get(1);
    LogCapture log;

    Table::GetInstance().ReloadAllWithString(std::string(kHead) + "1\t7.5\t3\r\n");

    EXPECT_EQ(one->Number, 2);
    EXPECT_EQ(one->Values, (std::vector<int>{0}));
    EXPECT_EQ(Table::ReloadCount(), 1);
    EXPECT_TRUE(log.HasPrefix(LogLevel::Error,
                              "Load settings failed: AppSettings.ProbeSettings: "
                              "Probe7.bytes, row 1, column 1: \"7.5\""));
}

TEST_F(TableSettingsTest, MissingFileIsALoggedErrorAndAnEmptyTable) {
    using Table = ProbeSettings<8>;
    LogCapture log;
    EXPECT_EQ(Table::Get(1), nullptr);
    EXPECT_EQ(Table::ReloadCount(), 0);
    EXPECT_TRUE(log.HasPrefix(
        LogLevel::Error, "Load settings failed: AppSettings.ProbeSettings: table Probe8.bytes"));
}

TEST_F(TableSettingsTest, EmptyFileLoadsWithoutRowsOrErrors) {
    using Table = ProbeSettings<9>;
    WriteTable(FileOf<9>(), "");
    LogCapture log;
    EXPECT_EQ(Table::GetInstance().Count(), 0);
    EXPECT_EQ(Table::ReloadCount(), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(TableSettingsTest, ShortRowIsLoggedAndItsMissingCellsReadAsEmpty) {
    using Table = ProbeSettings<10>;
    WriteTable(FileOf<10>(), std::string(kHead) + "1\r\n2\t4\t8\r\n");
    LogCapture log;
    ASSERT_NE(Table::Get(1), nullptr);
    EXPECT_EQ(Table::Get(1)->Number, 0);
    EXPECT_EQ(Table::Get(1)->Values, (std::vector<int>{0}));
    EXPECT_EQ(Table::Get(2)->Values, (std::vector<int>{8}));
    EXPECT_TRUE(
        log.Has(LogLevel::Error,
                "table Probe10.bytes, row 1: 1 cells of 3, the missing ones read as empty"));
}

TEST_F(TableSettingsTest, OnReloadThatReadsTheTableDoesNotStartTheLoadAgain) {
    using Table = ProbeSettings<11>;
    WriteTable(FileOf<11>(), std::string(kHead) + "1\t2\t\r\n2\t4\t\r\n");
    int rowsSeen = -1;
    Table::OnReload = [&rowsSeen] {
        rowsSeen = 0;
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
    Table::OnReload = nullptr;
}

TEST_F(TableSettingsTest, TableFilesCachesOnlyWhenAsked) {
    WriteTable("Cached.bytes", "Id\nint\n1\n");
    const auto first = AppSettings::TableFiles::Get("Cached.bytes", true);
    WriteTable("Cached.bytes", "Id\nint\n1\n2\n");
    EXPECT_EQ(AppSettings::TableFiles::Get("Cached.bytes", true), first);
    const auto reread = AppSettings::TableFiles::Get("Cached.bytes", false);
    EXPECT_EQ(reread->Rows().size(), 2u);
    EXPECT_EQ(AppSettings::TableFiles::Get("Cached.bytes", true), reread) << "cache replaced";
}

}  // namespace
