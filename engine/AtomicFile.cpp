#include "engine/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "engine/Log.h"
#include "platform/PersistFiles.h"

namespace engine {
namespace {

WriteFault& Fault() {
    static WriteFault fault;
    return fault;
}

// Answers whether the step may run; an injected fault sets errno as the call would.
bool MayRun(WriteStep step) {
    if (!Fault()) {
        return true;
    }
    const int injected = Fault()(step);
    if (injected == 0) {
        return true;
    }
    errno = injected;
    return false;
}

std::string Describe(const char* step, const std::filesystem::path& path) {
    return std::string(step) + " " + path.string() + ": " + std::strerror(errno);
}

bool WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        if (!MayRun(WriteStep::Write)) {
            return false;
        }
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        content.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// The new file is in place once renamed; a failed folder sync only leaves the rename's
// durability across a power cut open, so it is a warning and the save stands.
void SyncFolder(const std::filesystem::path& folder) {
    const std::filesystem::path path = folder.empty() ? "." : folder;
    if (!MayRun(WriteStep::SyncFolder)) {
        Log::Warning(Describe("cannot sync folder", path));
        return;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) {
        return;
    }
    if (::fsync(fd) != 0) {
        Log::Warning(Describe("cannot sync folder", path));
    }
    ::close(fd);
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view content,
                         std::string* error) {
    std::filesystem::path temporary = file;
    temporary += ".tmp." + std::to_string(::getpid());
    auto fail = [&](const char* step, const std::filesystem::path& path) {
        if (error != nullptr) {
            *error = Describe(step, path);
        }
        ::unlink(temporary.c_str());
        return false;
    };

    const int fd = MayRun(WriteStep::Create)
                       ? ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)
                       : -1;
    if (fd < 0) {
        return fail("cannot create", temporary);
    }
    if (!WriteAll(fd, content)) {
        ::close(fd);
        return fail("cannot write", temporary);
    }
    if (!MayRun(WriteStep::Flush) || ::fsync(fd) != 0) {
        ::close(fd);
        return fail("cannot flush", temporary);
    }
    if (!MayRun(WriteStep::Close)) {
        const int injected = errno;
        ::close(fd);
        errno = injected;
        return fail("cannot close", temporary);
    }
    if (::close(fd) != 0) {
        return fail("cannot close", temporary);
    }
    if (!MayRun(WriteStep::Rename) || ::rename(temporary.c_str(), file.c_str()) != 0) {
        return fail("cannot replace", file);
    }
    SyncFolder(file.parent_path());
    platform::PersistFiles();
    return true;
}

void SetWriteFaultForTests(WriteFault fault) {
    Fault() = std::move(fault);
}

int RemoveLeftoverTemporaries(const std::filesystem::path& file) {
    const std::string prefix = file.filename().string() + ".tmp.";
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    std::error_code ec;
    int removed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) {
            continue;
        }
        const std::string pidText = name.substr(prefix.size());
        if (pidText.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        const long pid = std::stol(pidText);
        // A writer that still runs may be about to rename its file: leave it.
        if (pid == ::getpid() || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) {
            continue;
        }
        std::error_code removeError;
        if (std::filesystem::remove(entry.path(), removeError)) {
            ++removed;
        }
    }
    return removed;
}

}  // namespace engine
