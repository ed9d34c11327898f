#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::PreferenceStore;
using engine::WriteStep;

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int FilesIn(const std::filesystem::path& dir) {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir)) {
        ++count;
    }
    return count;
}

// Version 1 is on disk before each test; a save under test writes version 2. Each version
// carries a value that names it, so a mix of the two shows.
void FillVersion(PreferenceStore& store, int version) {
    store.SetInt("version", version);
    store.SetString("text", "written by version " + std::to_string(version) +
                                std::string(4096, static_cast<char>('a' + version)));
    store.SetFloat("volume", 0.25f * static_cast<float>(version));
}

class PreferenceStoreFaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("prefs-fault-") + info->name();
        std::replace(name.begin(), name.end(), '/', '_');
        dir_ = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        PreferenceStore first(File());
        FillVersion(first, 1);
        ASSERT_TRUE(first.Save());
        oldText_ = ReadFile(File());
    }
    void TearDown() override {
        engine::SetWriteFaultForTests({});
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path File() const { return dir_ / "prefs.json"; }

    // Loads the file and answers its version; fails the test unless it is version 1 or 2 whole.
    int LoadedVersion() const {
        LogCapture log;
        const PreferenceStore store(File());
        EXPECT_EQ(log.Count(LogLevel::Error), 0u) << "the file did not load";
        PreferenceStore expected;
        const int version = store.GetInt("version");
        FillVersion(expected, version);
        EXPECT_EQ(store.ToJson(), expected.ToJson()) << "not a whole version";
        return version;
    }

    std::filesystem::path dir_;
    std::string oldText_;
};

// A stop between two steps of a save stands for the process being killed there: the child
// saves version 2 and ends itself at the chosen step (nothing after it runs, as after SIGKILL).
struct StopPoint {
    const char* name;
    std::optional<WriteStep> before;  // none: after the save is complete (folder synced)
    int versionAfter;
};

class StopBetweenSteps : public PreferenceStoreFaultTest,
                         public ::testing::WithParamInterface<StopPoint> {};

TEST_P(StopBetweenSteps, LeavesTheOldOrTheNewStoreNeverABrokenOne) {
    const StopPoint stop = GetParam();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        engine::SetWriteFaultForTests([stop](WriteStep step) {
            if (stop.before && step == *stop.before) {
                ::_exit(0);
            }
            return 0;
        });
        PreferenceStore store(File());
        FillVersion(store, 2);
        store.Save();
        ::_exit(stop.before ? 1 : 0);  // 1: the stop point was never reached
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the save did not stop there";

    EXPECT_EQ(LoadedVersion(), stop.versionAfter);
    // The load cleared what the stopped writer left behind.
    EXPECT_EQ(FilesIn(dir_), 1);
}

INSTANTIATE_TEST_SUITE_P(EveryWritePoint, StopBetweenSteps,
                         ::testing::Values(StopPoint{"BeforeTheTemporaryExists", WriteStep::Create,
                                                     1},
                                           StopPoint{"TemporaryCreatedEmpty", WriteStep::Write, 1},
                                           StopPoint{"TemporaryWritten", WriteStep::Flush, 1},
                                           StopPoint{"TemporaryFlushed", WriteStep::Close, 1},
                                           StopPoint{"TemporaryClosed", WriteStep::Rename, 1},
                                           StopPoint{"Renamed", WriteStep::SyncFolder, 2},
                                           StopPoint{"FolderSynced", std::nullopt, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

struct InjectedError {
    const char* name;
    WriteStep step;
    int error;
};

class InjectedWriteErrors : public PreferenceStoreFaultTest,
                            public ::testing::WithParamInterface<InjectedError> {};

TEST_P(InjectedWriteErrors, FailTheSaveWithALoggedReasonAndKeepTheOldFile) {
    const InjectedError injected = GetParam();
    PreferenceStore store(File());
    FillVersion(store, 2);
    engine::SetWriteFaultForTests(
        [injected](WriteStep step) { return step == injected.step ? injected.error : 0; });
    LogCapture log;
    EXPECT_FALSE(store.Save());
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    const std::string line = log.Lines().front().text;
    EXPECT_EQ(line.rfind("preference store not saved: ", 0), 0u) << line;
    EXPECT_NE(line.find(std::strerror(injected.error)), std::string::npos) << line;

    EXPECT_EQ(ReadFile(File()), oldText_);
    EXPECT_EQ(FilesIn(dir_), 1) << "the temporary file was left behind";
    EXPECT_EQ(store.GetInt("version"), 2) << "memory keeps what the save could not write";
    ASSERT_TRUE(store.LastSaveError());  // what the binary's exit status is made of
    EXPECT_NE(store.LastSaveError()->find(std::strerror(injected.error)), std::string::npos);

    // The next save, with the disk well again, writes the new version.
    engine::SetWriteFaultForTests({});
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(store.LastSaveError());
    EXPECT_EQ(LoadedVersion(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    NoSpaceAndIoErrors, InjectedWriteErrors,
    ::testing::Values(InjectedError{"CreateNoSpace", WriteStep::Create, ENOSPC},
                      InjectedError{"WriteNoSpace", WriteStep::Write, ENOSPC},
                      InjectedError{"WriteIo", WriteStep::Write, EIO},
                      InjectedError{"FlushNoSpace", WriteStep::Flush, ENOSPC},
                      InjectedError{"FlushIo", WriteStep::Flush, EIO},
                      InjectedError{"CloseIo", WriteStep::Close, EIO},
                      InjectedError{"RenameIo", WriteStep::Rename, EIO},
                      InjectedError{"RenameReadOnly", WriteStep::Rename, EROFS}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferenceStoreFaultTest, AFailedFolderSyncWarnsAndTheSaveStands) {
    PreferenceStore store(File());
    FillVersion(store, 2);
    engine::SetWriteFaultForTests(
        [](WriteStep step) { return step == WriteStep::SyncFolder ? EIO : 0; });
    LogCapture log;
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_TRUE(log.HasPrefix(LogLevel::Warning, "cannot sync folder "));
    engine::SetWriteFaultForTests({});
    EXPECT_EQ(LoadedVersion(), 2);
}

// The unreadable file is the only copy of what it held: until it is kept aside, nothing may
// replace it. The game plays on with an empty store that never writes, and says so once.
TEST_F(PreferenceStoreFaultTest, ABrokenFileThatCannotBeKeptAsideIsNeverReplaced) {
    for (const int error : {ENOSPC, EROFS, EACCES}) {
        const std::string broken = "{\"version\":2,";
        std::ofstream(File(), std::ios::trunc) << broken;
        engine::SetWriteFaultForTests(
            [error](WriteStep step) { return step == WriteStep::KeepAside ? error : 0; });
        LogCapture log;
        PreferenceStore store(File());
        ASSERT_EQ(log.Count(LogLevel::Error), 1u);
        const std::string line = log.Lines().front().text;
        EXPECT_NE(line.find("could not be kept aside"), std::string::npos) << line;
        EXPECT_NE(line.find(std::strerror(error)), std::string::npos) << line;
        ASSERT_TRUE(store.SavingOff());

        engine::SetWriteFaultForTests({});  // the disk is well again: still no write this run
        FillVersion(store, 3);
        EXPECT_FALSE(store.Save());
        EXPECT_FALSE(store.Save());
        EXPECT_EQ(log.Count(LogLevel::Error), 2u) << "said once, not at every save";
        EXPECT_EQ(ReadFile(File()), broken);
        EXPECT_EQ(FilesIn(dir_), 1);
    }
}

TEST_F(PreferenceStoreFaultTest, AnIntegerBeyondSixtyThreeBitsIsRefusedNotWrapped) {
    PreferenceStore store;
    std::string error;
    EXPECT_FALSE(store.FromJson(R"({"a":18446744073709551615})", &error));
    EXPECT_EQ(error, "integer out of range under key a");
    EXPECT_FALSE(store.FromJson(R"({"a":9223372036854775808})", &error));
    EXPECT_TRUE(store.FromJson(R"({"a":2147483647})", &error));
    EXPECT_EQ(store.GetInt("a"), 2147483647);
}

}  // namespace
