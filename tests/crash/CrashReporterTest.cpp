#include "engine/crash/CrashReporter.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;

// A real fault on a page that allows no access (not a null store, which sanitizers catch first).
__attribute__((noinline)) void WriteToProtectedPage() {
    void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    *static_cast<volatile int*>(page) = 42;
}

__attribute__((noinline)) void Throw() {
    throw std::runtime_error("cube field lost");
}

// The test runner catches exceptions of a test body; a noexcept frame lets this one escape.
__attribute__((noinline)) void ThrowUncaught() noexcept {
    Throw();
}

struct CrashCase {
    const char* name;
    void (*crash)();
    int signal;
    const char* cause;
    const char* frame;  // a function the trace must show
};

void PrintTo(const CrashCase& c, std::ostream* out) {
    *out << c.name;
}

class CrashReporterTest : public ::testing::TestWithParam<CrashCase> {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("cubelane-crash-" + std::to_string(getpid()) + "-" + GetParam().name);
        fs::remove_all(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    /// Runs the crash in a child with the reporter on; answers the child's wait status.
    int RunChild() const {
        const pid_t child = fork();
        if (child == 0) {
            engine::CrashReporter::Init("test-app-42", dir_);
            GetParam().crash();
            _exit(0);
        }
        int status = 0;
        const pid_t waited = waitpid(child, &status, 0);
        EXPECT_EQ(waited, child) << std::strerror(errno);
        return status;
    }

    std::string ReadReport() const {
        std::string text;
        int reports = 0;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("crash-") && name.ends_with(".txt")) {
                std::ifstream in(entry.path());
                std::ostringstream all;
                all << in.rdbuf();
                text = all.str();
                ++reports;
            }
        }
        EXPECT_EQ(reports, 1);
        return text;
    }

    fs::path dir_;
};

TEST_P(CrashReporterTest, ChildDiesAsUsualAndLeavesAReport) {
#if defined(__SANITIZE_THREAD__)
    // The thread sanitizer takes fatal signals over in the child; the release and address
    // sanitizer runs check the reporter.
    GTEST_SKIP() << "fatal signals are the thread sanitizer's own here";
#endif
    const int status = RunChild();
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
    EXPECT_EQ(WTERMSIG(status), GetParam().signal);

    ASSERT_TRUE(fs::is_directory(dir_));
    const std::string report = ReadReport();
    EXPECT_NE(report.find("app id: test-app-42"), std::string::npos) << report;
    EXPECT_NE(report.find(GetParam().cause), std::string::npos) << report;
    EXPECT_NE(report.find(GetParam().frame), std::string::npos) << report;
    // file and line of a frame of this test, through libdw
    EXPECT_NE(report.find("CrashReporterTest.cpp\", line "), std::string::npos) << report;
}

INSTANTIATE_TEST_SUITE_P(
    Causes, CrashReporterTest,
    ::testing::Values(
        CrashCase{"segv", WriteToProtectedPage, SIGSEGV, "SIGSEGV", "WriteToProtectedPage"},
        CrashCase{"abort", [] { abort(); }, SIGABRT, "SIGABRT", "CrashReporterTest"},
        CrashCase{"fpe", [] { raise(SIGFPE); }, SIGFPE, "SIGFPE", "CrashReporterTest"},
        CrashCase{"exception", ThrowUncaught, SIGABRT,
                  "uncaught exception std::runtime_error: cube field lost", "ThrowUncaught"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
