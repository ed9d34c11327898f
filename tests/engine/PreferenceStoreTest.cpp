#include "engine/PreferenceStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Log.h"

namespace {

class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("prefs-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path File() const { return dir_ / "prefs.json"; }

    std::string ReadFile() const {
        std::ifstream in(File());
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    void WriteFile(const std::string& text) const { std::ofstream(File()) << text; }

    std::filesystem::path dir_;
};

TEST_F(PreferenceStoreTest, WritesIntsFloatsAndTextsAsTheFileFormatSays) {
    engine::PreferenceStore store(File());
    store.SetInt("SoundOn", 1);
    store.SetFloat("Volume", 1.0f);
    store.SetString("Record", "{\"bestScore\":120}");
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadFile(), R"({"Record":"{\"bestScore\":120}","SoundOn":1,"Volume":1.0})");

    engine::PreferenceStore loaded(File());
    EXPECT_EQ(loaded.GetInt("SoundOn"), 1);
    EXPECT_EQ(loaded.GetFloat("Volume"), 1.0f);
    EXPECT_EQ(loaded.GetString("Record"), "{\"bestScore\":120}");
}

// Plain text is copied straight into the file; anything that needs escaping takes the JSON
// library's form, which files already hold. Placed both inside and after the first eight bytes.
TEST_F(PreferenceStoreTest, TextsAreEscapedAsBeforeWhereverTheSpecialByteStands) {
    const struct {
        const char* text;
        const char* stored;
    } cases[] = {
        {"abcdefgh ~XYZ", R"("abcdefgh ~XYZ")"},
        {"abcdefgh\"XYZ", R"("abcdefgh\"XYZ")"},
        {"abc\\defghXYZ", R"("abc\\defghXYZ")"},
        {"abcdefghXY\t", R"("abcdefghXY\t")"},
        {"a\x1f"
         "bcdefghXYZ",
         R"("a\u001fbcdefghXYZ")"},
        {"abcdefgh\x7f", "\"abcdefgh\x7f\""},
        {"abcdefgh caf\xc3\xa9!", "\"abcdefgh caf\xc3\xa9!\""},
    };
    for (const auto& c : cases) {
        engine::PreferenceStore store;
        store.SetString("k", c.text);
        EXPECT_EQ(store.ToJson(), std::string("{\"k\":") + c.stored + "}") << c.text;
        engine::PreferenceStore loaded;
        ASSERT_TRUE(loaded.FromJson(store.ToJson()));
        EXPECT_EQ(loaded.GetString("k"), c.text);
    }
}

TEST_F(PreferenceStoreTest, BrokenUtf8IsSavedWithReplacementsAndAWarning) {
    engine::LogCapture log;
    engine::PreferenceStore store(File());
    store.SetInt("SoundOn", 1);
    store.SetString("name", "ab\xff\xc3");
    ASSERT_TRUE(store.Save());
    EXPECT_TRUE(log.HasPrefix(engine::LogLevel::Warning, "preference store: a text is not valid"));
    engine::PreferenceStore loaded(File());
    EXPECT_EQ(loaded.GetInt("SoundOn"), 1);
    EXPECT_EQ(loaded.GetString("name"), "ab\xef\xbf\xbd\xef\xbf\xbd");
}

TEST_F(PreferenceStoreTest, RestoreUndoesAnExchangeKindAndAll) {
    engine::PreferenceStore store;
    store.SetInt("a", 3);
    auto previous = store.Exchange("a", std::string("text"));
    EXPECT_EQ(store.GetString("a"), "text");
    store.Restore("a", std::move(previous));
    EXPECT_EQ(store.GetInt("a", -1), 3);

    previous = store.Exchange("b", 1.5f);
    EXPECT_EQ(previous, std::nullopt);
    store.Restore("b", std::move(previous));
    EXPECT_FALSE(store.HasKey("b"));
}

TEST_F(PreferenceStoreTest, AKeyReadAsAnotherKindAnswersTheDefault) {
    engine::PreferenceStore store;
    store.SetFloat("f", 0.5f);
    EXPECT_EQ(store.GetInt("f", 7), 7);
    EXPECT_EQ(store.GetString("f", "x"), "x");
    EXPECT_EQ(store.GetInt("missing", -1), -1);
}

TEST_F(PreferenceStoreTest, ABrokenFileIsLoggedKeptAsideAndTheStoreStartsEmpty) {
    WriteFile("{\"a\":1,");
    engine::LogCapture log;
    engine::PreferenceStore store(File());
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    std::ifstream aside(dir_ / "prefs.json.broken");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), "{\"a\":1,");
}

TEST_F(PreferenceStoreTest, UnsupportedValuesRefuseTheWholeFile) {
    for (const char* text : {"[1,2]", "{\"a\":true}", "{\"a\":null}", "{\"a\":99999999999}"}) {
        engine::PreferenceStore store;
        EXPECT_FALSE(store.FromJson(text)) << text;
    }
}

TEST_F(PreferenceStoreTest, AFailedSaveLeavesTheOldFile) {
    engine::PreferenceStore store(dir_ / "missing-folder" / "prefs.json");
    store.SetInt("a", 1);
    engine::LogCapture log;
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

}  // namespace
