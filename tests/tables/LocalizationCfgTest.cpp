/*
 * Checks how text ids become texts of the shipped localization table, both through
 * LocalizationCfg::GetValue and through Lang, which is built from an id written as text. The
 * language is looked up in the GameData singleton at each read: 0 gives English, 1 Chinese, and
 * the other values tried give empty texts. Tests that choose a language therefore reset the
 * singletons before and after themselves.
 */
#include "tables/LocalizationCfg.h"

#include <gtest/gtest.h>

#include "data/GameData.h"
#include "data/SaveGameManager.h"
#include "engine/Log.h"
#include "tables/Lang.h"
#include "tables/LocalizationSettings.h"

namespace {

TEST(LocalizationCfgTest, UnknownIdGivesTheEmptyText) {
    EXPECT_EQ(Vyx::LocalizationCfg::GetValue(999999), "");
    EXPECT_EQ(Vyx::LocalizationCfg::GetValue(-1), "");
}

TEST(LocalizationCfgTest, BackslashNBecomesALineBreak) {
    // Text 41 of the shipped table holds two sentences joined by a backslash and "n".
    const std::string text = Vyx::LocalizationCfg::GetValue(41);
    EXPECT_NE(text.find('\n'), std::string::npos);
    // The backslash must be consumed together with the "n", not left standing before the line
    // break.
    EXPECT_EQ(text.find('\\'), std::string::npos);
    EXPECT_EQ(text, "Tap a star to rate us.\nYour rating helps us get better.");
}

TEST(LocalizationCfgTest, LangReadsTheTextOfItsIdAndNothingForABadId) {
    EXPECT_EQ(AppSettings::Lang("3").Data(), "No, thanks");
    EXPECT_EQ(AppSettings::Lang(" 3 ").Data(), "No, thanks");
    EXPECT_EQ(AppSettings::Lang("x").Data(), "") << "reads as row 0, which has no text";
}

class LanguageTest : public ::testing::Test {
protected:
    // A fresh record for each test, so a chosen language does not leak into the next one.
    void SetUp() override { Reset(); }
    // The tests outside this fixture expect English without resetting anything, so the last chosen
    // language must be cleared here too.
    void TearDown() override { Reset(); }
    static void Reset() {
        Vyx::GameData::ResetInstance();
        Vyx::SaveGameManager::ResetInstance();
    }
    static void Choose(int language) { Vyx::GameData::Instance().SetLocalization(language); }
};

TEST_F(LanguageTest, SameLangFollowsTheLanguageChosenAtEachRead) {
    // Built before any language is chosen and never rebuilt, so the changing results show that the
    // text is fetched in Data() and not stored at construction.
    const AppSettings::Lang tip("4");
    EXPECT_EQ(tip.Data(), "Continue") << "a fresh record reads English";
    Choose(1);
    EXPECT_EQ(tip.Data(), "继续");
    EXPECT_EQ(Vyx::LocalizationCfg::GetValue(2), "最高分");
    Choose(0);
    EXPECT_EQ(tip.Data(), "Continue");
}

TEST_F(LanguageTest, OtherLanguagesGiveEmptyTextsForEveryId) {
    // One value on either side of the known languages 0 and 1.
    for (const int language : {2, -1}) {
        Choose(language);
        for (const auto& row : AppSettings::LocalizationSettings::GetAll()) {
            EXPECT_EQ(Vyx::LocalizationCfg::GetValue(row.Id), "") << "text " << row.Id;
        }
    }
}

TEST(LocalizationCfgTest, ReloadLogsTheTableAndItsRowCount) {
    auto& table = AppSettings::LocalizationSettings::GetInstance();
    // Taken relative to the current count, because earlier tests in the same process may already
    // have loaded the table.
    const int before = AppSettings::LocalizationSettings::ReloadCount();
    engine::LogCapture log;
    table.ReloadAll();
    EXPECT_EQ(AppSettings::LocalizationSettings::ReloadCount(), before + 1);
    EXPECT_TRUE(log.Has(engine::LogLevel::Info,
                        "Reload settings: AppSettings.LocalizationSettings, Row Count: " +
                            std::to_string(table.Count()) +
                            ", Reload Count: " + std::to_string(before + 1)));
}

}  // namespace
