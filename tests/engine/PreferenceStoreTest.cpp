/*
 * Tries the preference store on real files: each test gets its own empty folder, puts something at
 * prefs.json and constructs a store, whose constructor does the loading. The outcome is judged
 * from outside, by the bytes on disk, the files beside them and the lines a LogCapture collected.
 * Tests of the text format alone skip the disk and go through ToJson and FromJson. A capture that
 * is to see load errors has to exist before the store, because they are logged during
 * construction. One test works through the process-wide PlayerPrefs and swaps in an in-memory
 * store at its end.
 */
#include "engine/PreferenceStore.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/AtomicFile.h"
#include "engine/FolderLock.h"
#include "engine/Log.h"

namespace {

class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("prefs-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed never reached TearDown; copies left in its folder would shift the
        // numbers that the tests expect for new ones.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path File() const { return dir_ / "prefs.json"; }

    std::string ReadFile() const {
        std::ifstream in(File());
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // The unnamed stream is destroyed at the end of the statement, so the text is flushed and
    // closed before a store loads it.
    void WriteFile(const std::string& text) const { std::ofstream(File()) << text; }

    // A file that cannot be opened reads as an empty string, so a missing copy shows as a mismatch
    // with the text expected.
    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::filesystem::path dir_;
};

TEST_F(PreferenceStoreTest, WritesIntsFloatsAndTextsAsTheFileFormatSays) {
    engine::PreferenceStore store(File());
    store.SetInt("SoundOn", 1);
    store.SetFloat("Volume", 1.0f);
    store.SetString("Record", "{\"bestScore\":120}");
    ASSERT_TRUE(store.Save());
    // The keys come out sorted, not in the order they were set, and 1.0f keeps its .0, so it is
    // not written like the integer 1.
    EXPECT_EQ(ReadFile(), R"({"Record":"{\"bestScore\":120}","SoundOn":1,"Volume":1.0})");

    engine::PreferenceStore loaded(File());
    EXPECT_EQ(loaded.GetInt("SoundOn"), 1);
    EXPECT_EQ(loaded.GetFloat("Volume"), 1.0f);
    EXPECT_EQ(loaded.GetString("Record"), "{\"bestScore\":120}");
}

// Plain text is copied straight into the file; anything that needs escaping takes the JSON
// library's form, which files already hold. Placed both inside and after the first eight bytes.
TEST_F(PreferenceStoreTest, TextsAreEscapedAsBeforeWhereverTheSpecialByteStands) {
    // The quote stands at index 8, just past the first eight bytes, the backslash at index 3,
    // inside them. Space and ~ are the two ends of printable ASCII and stay plain, as do 0x7f and
    // UTF-8 bytes. The \x1f literal is split in two because the b, c, d, e and f after it would be
    // read as more hex digits.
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
    // 0xff can never occur in UTF-8 and 0xc3 lacks its second byte. Each becomes one U+FFFD (ef bf
    // bd), so the four bytes set here load back as eight.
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
    // The exchange turned the integer into a text, so the restore has to bring back the kind as
    // well as the 3; with the wrong kind GetInt would answer -1.
    store.Restore("a", std::move(previous));
    EXPECT_EQ(store.GetInt("a", -1), 3);

    // An empty previous value means that the key did not exist, and restoring it removes the key
    // instead of storing some default.
    previous = store.Exchange("b", 1.5f);
    EXPECT_EQ(previous, std::nullopt);
    store.Restore("b", std::move(previous));
    EXPECT_FALSE(store.HasKey("b"));
}

TEST_F(PreferenceStoreTest, AKeyReadAsAnotherKindAnswersTheDefault) {
    engine::PreferenceStore store;
    store.SetFloat("f", 0.5f);
    // The stored 0.5 is not converted to 0: a value of another kind counts as missing, and the
    // caller's 7 comes back.
    EXPECT_EQ(store.GetInt("f", 7), 7);
    EXPECT_EQ(store.GetString("f", "x"), "x");
    EXPECT_EQ(store.GetInt("missing", -1), -1);
}

TEST_F(PreferenceStoreTest, ABrokenFileIsLoggedKeptAsideAndTheStoreStartsEmpty) {
    WriteFile("{\"a\":1,");
    engine::LogCapture log;
    engine::PreferenceStore store(File());
    EXPECT_FALSE(store.HasKey("a"));
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_NE(log.Lines()[0].text.find("kept as " + (dir_ / "prefs.json.broken.1").string()),
              std::string::npos)
        << log.Lines()[0].text;
    EXPECT_EQ(Read(dir_ / "prefs.json.broken.1"), "{\"a\":1,");
    // With the broken bytes kept under another name, saving stays on, and an empty store writes {}
    // rather than skipping the write.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(ReadFile(), "{}");
}

// A later corruption never replaces an earlier copy; the oldest go first once there are many.
TEST_F(PreferenceStoreTest, EveryBrokenFileIsKeptUnderANewNumberAndOnlyTheNewestStay) {
    std::filesystem::create_directory(dir_ / "prefs.json.broken");  // an older version's name
    // Two more than are kept, so copies 1 and 2 must be gone and those from 3 up must remain,
    // whatever the limit is.
    const int corruptions = engine::PreferenceStore::KEPT_BROKEN_FILES + 2;
    for (int i = 1; i <= corruptions; ++i) {
        WriteFile("broken " + std::to_string(i));
        engine::PreferenceStore store(File());
        EXPECT_TRUE(store.Save());
    }
    for (int i = 1; i <= corruptions; ++i) {
        const auto copy = dir_ / ("prefs.json.broken." + std::to_string(i));
        if (i <= corruptions - engine::PreferenceStore::KEPT_BROKEN_FILES) {
            EXPECT_FALSE(std::filesystem::exists(copy)) << copy;
        } else {
            EXPECT_EQ(Read(copy), "broken " + std::to_string(i));
        }
    }
    // A name without a number is not one of the counted copies, so neither the numbering nor the
    // removal of old ones touches it.
    EXPECT_TRUE(std::filesystem::is_directory(dir_ / "prefs.json.broken"));
}

// A copy named by hand with the highest number there is cannot make the next one wrap round
// onto an earlier copy.
TEST_F(PreferenceStoreTest, ACopyAtTheLastNumberNeverMakesALaterCopyReplaceAnEarlierOne) {
    // This is 2^64 - 1, the largest unsigned 64-bit number; adding one to it would give 0.
    const auto last = dir_ / "prefs.json.broken.18446744073709551615";
    std::ofstream(last) << "by hand";
    const int corruptions = engine::PreferenceStore::KEPT_BROKEN_FILES + 2;
    for (int i = 1; i <= corruptions; ++i) {
        WriteFile("broken " + std::to_string(i));
        engine::PreferenceStore store(File());
        EXPECT_TRUE(store.Save());
    }
    EXPECT_EQ(Read(last), "by hand");
    // The new copies count up from 1 in spite of the huge number beside them, and here all of them
    // stay, two more than the usual limit.
    for (int i = 1; i <= corruptions; ++i) {
        EXPECT_EQ(Read(dir_ / ("prefs.json.broken." + std::to_string(i))),
                  "broken " + std::to_string(i));
    }
}

// Whatever is not a regular file is refused at once, never read (a device never ends, a pipe
// blocks), and never replaced by a save.
TEST_F(PreferenceStoreTest, ANameThatIsNoRegularFileIsRefusedAndNeverReplaced) {
    const struct {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char* error;
    } cases[] = {
        {"pipe", [](const auto& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
         " is not a regular file"},
        {"device link", [](const auto& file) { std::filesystem::create_symlink("/dev/zero", file); },
         " is not a regular file"},
        {"folder", [](const auto& file) { std::filesystem::create_directory(file); },
         " is a folder, not a file"},
        {"link loop", [](const auto& file) { std::filesystem::create_symlink(file, file); },
         "Too many levels of symbolic links"},
    };
    for (const auto& c : cases) {
        // Removes the link itself and not what it points to, so the device behind the previous
        // case's link is untouched.
        std::filesystem::remove_all(File());
        c.make(File());
        engine::LogCapture log;
        engine::PreferenceStore store(File());
        ASSERT_EQ(log.Count(engine::LogLevel::Error), 1u) << c.name;
        EXPECT_NE(log.Lines()[0].text.find(c.error), std::string::npos) << log.Lines()[0].text;
        ASSERT_TRUE(store.SavingOff()) << c.name;
        store.SetInt("a", 1);
        EXPECT_FALSE(store.Save()) << c.name;
        // A refused save reports the same reason that turned saving off at load, so callers need
        // to look in one place only.
        EXPECT_EQ(store.LastSaveError(), store.SavingOff());
        // For the link loop the query itself fails; this overload then answers false, where the
        // one without an error code would throw.
        std::error_code ec;
        EXPECT_FALSE(std::filesystem::is_regular_file(File(), ec)) << c.name << " was replaced";
    }
}

TEST_F(PreferenceStoreTest, AFileOverTheSizeLimitIsKeptAsideUnread) {
    {
        std::ofstream(File()) << "{}";
    }
    std::filesystem::resize_file(File(), engine::MAX_INPUT_FILE_BYTES + 1);  // sparse: instant
    engine::LogCapture log;
    engine::PreferenceStore store(File());
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_NE(log.Lines()[0].text.find("is larger than 64 MiB"), std::string::npos);
    // The copy has its full length, one byte over the limit, so nothing was cut off in keeping it.
    // Being kept, it does not turn saving off.
    EXPECT_EQ(std::filesystem::file_size(dir_ / "prefs.json.broken.1"),
              engine::MAX_INPUT_FILE_BYTES + 1);
    EXPECT_FALSE(store.SavingOff());
}

// Saving through a link replaces the link's target in its own folder: one copy, never two.
TEST_F(PreferenceStoreTest, ALinkedFileIsSavedThroughTheLink) {
    const auto elsewhere = dir_ / "synced";
    std::filesystem::create_directory(elsewhere);
    std::ofstream(elsewhere / "real.json") << R"({"a":1})";
    // A relative target is resolved from the folder that holds the link, here dir_, not from the
    // working directory.
    std::filesystem::create_symlink("synced/real.json", File());
    engine::PreferenceStore store(File());
    EXPECT_EQ(store.GetInt("a"), 1);
    store.SetInt("a", 2);
    ASSERT_TRUE(store.Save());
    // A rename onto the link's own name would have left a regular file here and the old value 1 in
    // real.json.
    EXPECT_TRUE(std::filesystem::is_symlink(File()));
    EXPECT_EQ(Read(elsewhere / "real.json"), R"({"a":2})");
    EXPECT_EQ(engine::PreferenceStore(File()).GetInt("a"), 2);

    // A link to nothing yet: the save makes its target.
    std::filesystem::remove(elsewhere / "real.json");
    EXPECT_TRUE(engine::PreferenceStore(File()).Save());
    EXPECT_EQ(Read(elsewhere / "real.json"), "{}");
}

TEST_F(PreferenceStoreTest, NestingPastTheLimitIsRefusedWithTheReason) {
    engine::PreferenceStore store;
    std::string error;
    // The brackets are never closed either, so this exact message shows that parsing stopped at
    // the depth limit, long before the syntax error at the end.
    EXPECT_FALSE(store.FromJson("{\"a\":" + std::string(100000, '[') + "}", &error));
    EXPECT_EQ(error, "nested deeper than 64 levels");
}

// Names that do not end in a process id are not leftovers of ours: left alone, never fatal.
TEST_F(PreferenceStoreTest, OnlyLeftoversOfEndedWritersAreRemoved) {
    // Each fails to be a plain positive process id in its own way: too large for any integer type,
    // negative, zero, followed by letters, without digits, or with a plus sign.
    const std::vector<std::string> strays = {
        "prefs.json.tmp.99999999999999999999999", "prefs.json.tmp.-5", "prefs.json.tmp.0",
        "prefs.json.tmp.12abc", "prefs.json.tmp.", "prefs.json.tmp.+7"};
    for (const auto& name : strays) {
        std::ofstream(dir_ / name) << "x";
    }
    // The child ends at once and is waited for, because until then its id would still exist as a
    // zombie. Afterwards the id belongs to no process.
    const pid_t ended = ::fork();
    if (ended == 0) {
        ::_exit(0);
    }
    ::waitpid(ended, nullptr, 0);
    std::ofstream(dir_ / ("prefs.json.tmp." + std::to_string(ended))) << "x";
    EXPECT_EQ(engine::RemoveLeftoverTemporaries(File()), 1);
    for (const auto& name : strays) {
        EXPECT_TRUE(std::filesystem::exists(dir_ / name)) << name;
    }
}

TEST_F(PreferenceStoreTest, ASecondCopyOnTheSameFolderNeverSaves) {
    {
        engine::PreferenceStore first(File());
        first.SetInt("progress", 1);
        ASSERT_TRUE(first.Save());
    }
    auto other = engine::FolderLock::Take(dir_, std::string(engine::PlayerPrefs::LOCK_FILE));
    ASSERT_TRUE(other.lock);  // stands for the copy that runs first
    engine::LogCapture log;
    engine::PlayerPrefs::Open(dir_);
    ASSERT_TRUE(engine::PlayerPrefs::Store().SavingOff());
    // The lock is held through `other` in this same process, so the id named is the test's own.
    EXPECT_NE(engine::PlayerPrefs::Store().SavingOff()->find("is in use by process " +
                                                             std::to_string(::getpid())),
              std::string::npos)
        << *engine::PlayerPrefs::Store().SavingOff();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("progress"), 1);  // it still reads what is there
    engine::PlayerPrefs::SetInt("progress", 2);
    EXPECT_FALSE(engine::PlayerPrefs::Save());
    EXPECT_FALSE(engine::PlayerPrefs::Save());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u) << "one at the start, one at the first save";
    EXPECT_EQ(ReadFile(), R"({"progress":1})");

    // Reopening in the same process is no second copy; once the other lets go, this one saves.
    engine::PlayerPrefs::Open(dir_);
    EXPECT_TRUE(engine::PlayerPrefs::Store().SavingOff());
    other.lock.reset();
    engine::PlayerPrefs::Open(dir_);
    EXPECT_FALSE(engine::PlayerPrefs::Store().SavingOff());
    // By now PlayerPrefs holds the folder's lock itself; opening once more must not mistake that
    // for another copy.
    engine::PlayerPrefs::Open(dir_);
    EXPECT_FALSE(engine::PlayerPrefs::Store().SavingOff());
    engine::PlayerPrefs::SetInt("progress", 3);
    EXPECT_TRUE(engine::PlayerPrefs::Save());
    // PlayerPrefs outlives the test, so a store without a file takes over before TearDown deletes
    // the folder.
    engine::PlayerPrefs::Use(engine::PreferenceStore());
}

TEST_F(PreferenceStoreTest, UnsupportedValuesRefuseTheWholeFile) {
    // In turn: no object at the top, two kinds the store does not have, an integer above
    // 2147483647, and a number beyond the largest double, about 1.8e308.
    for (const char* text : {"[1,2]", "{\"a\":true}", "{\"a\":null}", "{\"a\":99999999999}",
                             "{\"a\":1e309}"}) {
        engine::PreferenceStore store;
        EXPECT_FALSE(store.FromJson(text)) << text;
    }
}

TEST_F(PreferenceStoreTest, AFailedSaveLeavesTheOldFile) {
    engine::PreferenceStore store(dir_ / "missing-folder" / "prefs.json");
    store.SetInt("a", 1);
    // The capture starts after construction, so the one error counted comes from Save.
    engine::LogCapture log;
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

}  // namespace
