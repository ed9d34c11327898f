#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "engine/Log.h"
#include "engine/PreferenceStore.h"

namespace {

// Version n of the store holds "version" = n and keys "k1" ... "kn", each a 2 KB text that
// names its key: any mix of two versions, or a cut-off write, is caught by the checks.
std::string ValueFor(int key) {
    return "value-" + std::to_string(key) + std::string(2048, 'x');
}

// Saves versions until killed; a byte on `progress` after each save (never blocking).
[[noreturn]] void SaveForever(const std::filesystem::path& file, int progress) {
    alarm(20);  // never outlive a broken parent
    ::fcntl(progress, F_SETFL, O_NONBLOCK);
    engine::PreferenceStore store(file);
    for (int version = store.GetInt("version") + 1;; ++version) {
        store.SetString("k" + std::to_string(version), ValueFor(version));
        store.SetInt("version", version);
        store.Save();
        const char saved = 1;
        [[maybe_unused]] const auto ignored = ::write(progress, &saved, 1);
    }
}

// Answers the version of a complete store; fails the test for anything else.
int CheckComplete(const std::filesystem::path& file) {
    engine::LogCapture log;
    engine::PreferenceStore store(file);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << "the file did not load";
    const int version = store.GetInt("version", 0);
    for (int key = 1; key <= version; ++key) {
        const std::string name = "k" + std::to_string(key);
        if (store.GetString(name) != ValueFor(key)) {
            ADD_FAILURE() << "version " << version << " lacks or mangles " << name;
            break;
        }
    }
    EXPECT_FALSE(store.HasKey("k" + std::to_string(version + 1))) << "mixed versions";
    return version;
}

TEST(PreferenceStoreCrashTest, KilledWhileSavingLeavesAnOlderOrNewerCompleteFile) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("prefs-crash-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto file = dir / "prefs.json";

    std::mt19937 rng(1234);  // the kill moments, reproducible
    std::uniform_int_distribution<int> delayMicros(0, 4000);
    int lastVersion = 0;
    constexpr int kRounds = 40;
    for (int round = 0; round < kRounds; ++round) {
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            SaveForever(file, pipeEnds[1]);
        }
        ::close(pipeEnds[1]);
        // Each round saves at least once, then dies at a random moment of a later save.
        char saved = 0;
        ASSERT_EQ(::read(pipeEnds[0], &saved, 1), 1);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(pipeEnds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "round " << round;

        ASSERT_TRUE(std::filesystem::exists(file)) << "a saved file vanished";
        const int version = CheckComplete(file);
        if (::testing::Test::HasFailure()) {
            FAIL() << "round " << round;
        }
        EXPECT_GT(version, lastVersion) << "lost a completed save";
        lastVersion = version;
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json.broken"));
    // Leftover temporary files of killed writers are cleared by the next load.
    int leftovers = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        leftovers += entry.path().filename() != "prefs.json" ? 1 : 0;
    }
    EXPECT_EQ(leftovers, 0);
    std::filesystem::remove_all(dir);
}

}  // namespace
