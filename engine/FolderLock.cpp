/*
 * Holds a folder for one process through flock on a file inside it. Take opens the file, tries the
 * lock without waiting and then writes its process id, which a process refused later reads to name
 * the holder. The lock lasts as long as the descriptor kept by the returned object.
 */
#include "engine/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/AtomicFile.h"
#include "engine/Log.h"

namespace engine {
namespace {

// The process id the holder wrote, when the file holds one.
std::string HolderOf(const std::filesystem::path& file) {
    constexpr std::size_t PID_TEXT = 32;
    const FileText text = ReadWholeFile(file, PID_TEXT);
    const auto digits = text.text.find_first_not_of("0123456789");
    // Text of digits only gives npos, and substr then takes all of it; "4711\n" gives "process
    // 4711". A new holder may not have written its id yet, so the file can be empty.
    const std::string pid = text.text.substr(0, digits);
    return pid.empty() ? "another process" : "process " + pid;
}

}  // namespace

FolderLock::Taken FolderLock::Take(const std::filesystem::path& dir, const std::string& lockName) {
    const std::filesystem::path file = dir / lockName;
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        Log::Warning("cannot lock " + dir.string() + " (" + file.string() + ": " +
                     std::strerror(errno) + "); another copy of the game could use it too");
        return {};
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, since close may overwrite errno. Only EWOULDBLOCK means another holder;
        // after other errors both fields stay empty.
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) {
            return {nullptr, "the data folder " + dir.string() + " is in use by " +
                                 HolderOf(file) + " (another copy of the game)"};
        }
        Log::Warning("cannot lock " + dir.string() + ": " + std::strerror(error) +
                     "; another copy of the game could use it too");
        return {};
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
        Log::Warning("cannot write the process id into " + file.string());  // the lock holds
    }
    return {std::unique_ptr<FolderLock>(new FolderLock(fd)), std::nullopt};
}

FolderLock::~FolderLock() {
    ::close(fd_);
}

}  // namespace engine
