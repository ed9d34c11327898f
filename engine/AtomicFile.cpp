/*
 * Reads whole files under a size limit, and replaces or moves files so that a crash leaves
 * complete content behind. Writers first resolve links to the real target and then work in that
 * target's folder: content goes to a temporary file, is flushed, and is renamed over the old one.
 * Most steps ask MayRun before their system call, so that one process-wide hook can make them fail
 * as the system would. Failures travel through errno, which Describe turns into text, so it must
 * run before errno changes. Temporary names carry the process id, by which a later sweep tells
 * abandoned files from those of running writers.
 */
#include "engine/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "engine/Log.h"
#include "platform/PersistFiles.h"

namespace engine {
namespace {

// A function-local static is built on first use, so the hook exists however early in start-up a
// write happens.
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

// write may take only part of the content, so the loop drops what was taken and goes on with the
// rest. The hook is asked again before each attempt, which lets a test fail a later part. Empty
// content succeeds without any write.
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
    // The parent path of a bare file name is empty, which open would refuse; the current folder
    // stands in for it.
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

std::filesystem::path FolderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

// 64 << 20 gives "64 MiB", while 1000 gives "1000 bytes".
std::string SizeLimitText(std::size_t bytes) {
    constexpr std::size_t MIB = std::size_t{1} << 20;
    return bytes % MIB == 0 ? std::to_string(bytes / MIB) + " MiB"
                            : std::to_string(bytes) + " bytes";
}

FileText Refused(FileText::Status status, std::string error) {
    FileText result;
    result.status = status;
    result.error = std::move(error);
    return result;
}

// The text after `prefix` as a whole number; nothing for any other name.
template <typename Number>
std::optional<Number> NumberAfter(std::string_view name, std::string_view prefix) {
    if (name.size() <= prefix.size() || !name.starts_with(prefix)) {
        return std::nullopt;
    }
    name.remove_prefix(prefix.size());
    Number value{};
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), value);
    // Digits must reach the end of the name: after the prefix, "12" gives 12, but "12x" leaves
    // `end` short and is refused. A value too large for Number sets `ec` and is refused too.
    if (ec != std::errc{} || end != name.data() + name.size()) {
        return std::nullopt;
    }
    return value;
}

// The numbers of the copies "<prefix>N" in `folder`, smallest first.
std::vector<std::uint64_t> KeptNumbers(const std::filesystem::path& folder,
                                       std::string_view prefix) {
    std::vector<std::uint64_t> numbers;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (const auto n = NumberAfter<std::uint64_t>(entry.path().filename().string(), prefix)) {
            numbers.push_back(*n);
        }
    }
    // Directory order is unspecified, but NextKeptNumber takes the last number as the highest and
    // KeepAside drops copies from the front.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

}  // namespace

FileText ReadWholeFile(const std::filesystem::path& file, std::size_t maxBytes) {
    using Status = FileText::Status;
    // Non-blocking, so that opening a pipe nobody writes to answers at once.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // A dangling link also answers ENOENT and so counts as missing.
        switch (errno) {
            case ENOENT:
                return Refused(Status::Missing, Describe("cannot read", file));
            case ELOOP:
            case ENXIO:
                return Refused(Status::NotRegular, Describe("cannot open", file));
            default:
                return Refused(Status::Unreadable, Describe("cannot open", file));
        }
    }
    // Closes the descriptor on every return below. A returned error text is built before this
    // destructor runs, so the close cannot disturb the errno it reports.
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        return Refused(Status::Unreadable, Describe("cannot read", file));
    }
    if (!S_ISREG(info.st_mode)) {
        return Refused(Status::NotRegular, file.string() + (S_ISDIR(info.st_mode)
                                                                ? " is a folder, not a file"
                                                                : " is not a regular file"));
    }
    const std::string tooLarge = file.string() + " is larger than " + SizeLimitText(maxBytes);
    // Refuses by the reported size before any memory is taken for the text; the check in the loop
    // covers growth after this point.
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        return Refused(Status::TooLarge, tooLarge);
    }
    FileText result;
    result.status = Status::Read;
    result.text.resize(static_cast<std::size_t>(info.st_size));
    std::size_t size = 0;
    for (;;) {
        // One byte past the limit tells a file that grew while being read.
        if (size == result.text.size()) {
            // A 100-byte file fills its buffer, which then grows to 4096 so that the next read can
            // report the end. With a limit of 100 it grows to 101 instead, and a byte landing
            // there proves the file too large. As size never exceeds the limit here, there is room
            // for at least one byte.
            result.text.resize(std::min(std::max<std::size_t>(2 * size, 4096), maxBytes + 1));
        }
        const ssize_t got = ::read(fd, result.text.data() + size, result.text.size() - size);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return Refused(Status::Unreadable, Describe("cannot read", file));
        }
        if (got == 0) {
            break;
        }
        size += static_cast<std::size_t>(got);
        if (size > maxBytes) {
            return Refused(Status::TooLarge, tooLarge);
        }
    }
    result.text.resize(size);
    return result;
}

std::filesystem::path FollowLinks(const std::filesystem::path& file, std::string* error) {
    constexpr int MAX_LINKS = 40;  // as the system's own limit
    std::filesystem::path at = file;
    // Looks at 41 paths at most, so a chain of 40 links still resolves: the last look finds the
    // target. A path that does not exist is no link and is returned, which lets a write through a
    // dangling link create its target.
    for (int links = 0; links <= MAX_LINKS; ++links) {
        std::error_code ec;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(at, ec))) {
            return at;
        }
        const std::filesystem::path target = std::filesystem::read_symlink(at, ec);
        if (ec) {
            return at;
        }
        // A relative target counts from the link's own folder, not the current one: "a/current"
        // pointing to "b" leads to "a/b".
        at = target.is_absolute() ? target : at.parent_path() / target;
    }
    if (error != nullptr) {
        *error = file.string() + ": too many levels of links";
    }
    return {};
}

bool WriteFileAtomically(const std::filesystem::path& link, std::string_view content,
                         std::string* error) {
    // Resolved first so that the temporary lies beside the real target: rename works only within
    // one file system, and renaming over the link would replace the link itself.
    const std::filesystem::path file = FollowLinks(link, error);
    if (file.empty()) {
        return false;
    }
    std::filesystem::path temporary = file;
    temporary += ".tmp." + std::to_string(::getpid());
    // The text is made before unlink, which may set errno itself. After a failed create there may
    // be nothing to unlink, and that result is ignored.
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
    // The content must reach the disk before the rename does; otherwise a power cut could leave
    // the new name on an empty or partial file.
    if (!MayRun(WriteStep::Flush) || ::fsync(fd) != 0) {
        ::close(fd);
        return fail("cannot flush", temporary);
    }
    if (!MayRun(WriteStep::Close)) {
        // An injected failure skips the real close below, so the descriptor is closed here, with
        // the injected errno kept across that call for the message.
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

std::uint64_t NextKeptNumber(const std::vector<std::uint64_t>& taken) {
    if (taken.empty()) {
        return 1;
    }
    // {3, 7} gives 8. Adding one to the highest possible value would wrap to 0, so {1, 2, max}
    // goes on to the search, which steps past 1 and 2 and stops at max with 3.
    if (taken.back() != std::numeric_limits<std::uint64_t>::max()) {
        return taken.back() + 1;
    }
    std::uint64_t free = 1;
    for (const std::uint64_t n : taken) {
        if (n == free) {
            ++free;
        } else if (n > free) {
            break;
        }
    }
    return free;
}

void SetWriteFaultForTests(WriteFault fault) {
    Fault() = std::move(fault);
}

std::filesystem::path KeepAside(const std::filesystem::path& link, std::string_view suffix,
                                int keep, std::string* error) {
    const std::filesystem::path file = FollowLinks(link, error);
    if (file.empty()) {
        return {};
    }
    const std::filesystem::path folder = FolderOf(file);
    const std::string prefix = file.filename().string() + std::string(suffix) + ".";
    std::vector<std::uint64_t> numbers = KeptNumbers(folder, prefix);
    const std::uint64_t next = NextKeptNumber(numbers);
    const std::filesystem::path aside = folder / (prefix + std::to_string(next));
    if (!MayRun(WriteStep::KeepAside) || ::rename(file.c_str(), aside.c_str()) != 0) {
        if (error != nullptr) {
            *error = Describe("cannot move aside", file);
        }
        return {};
    }
    // A number taken from a gap says nothing of age: then nothing is dropped.
    const bool newest = numbers.empty() || next > numbers.back();
    numbers.push_back(next);
    // With copies 4 and 5 present and `keep` 2, the new copy is 6, the surplus is 3 - 2 = 1, and
    // number 4 goes. The min keeps the unsigned subtraction from wrapping when there are fewer
    // copies than `keep`.
    const auto surplus =
        newest ? numbers.size() - std::min(numbers.size(), static_cast<std::size_t>(keep)) : 0;
    for (std::size_t i = 0; i < surplus; ++i) {
        std::error_code ignored;  // a folder of that name stays; it holds nothing of ours
        std::filesystem::remove(folder / (prefix + std::to_string(numbers[i])), ignored);
    }
    SyncFolder(folder);
    platform::PersistFiles();
    return aside;
}

int RemoveLeftoverTemporaries(const std::filesystem::path& link) {
    const std::filesystem::path file = FollowLinks(link);
    if (file.empty()) {
        return 0;
    }
    const std::string prefix = file.filename().string() + ".tmp.";
    std::error_code ec;
    int removed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(FolderOf(file), ec)) {
        // The sign is tested before kill, because zero and negative ids address process groups.
        // Signal 0 delivers nothing and only asks whether the process exists. Only ESRCH means it
        // is gone: EPERM comes from a living process of another user, whose file stays.
        const auto pid = NumberAfter<pid_t>(entry.path().filename().string(), prefix);
        // A writer that still runs may be about to rename its file: leave it.
        if (!pid || *pid <= 0 || *pid == ::getpid() || ::kill(*pid, 0) == 0 || errno != ESRCH) {
            continue;
        }
        std::error_code removeError;
        // False without an error means the file had already gone, so only real removals are
        // counted.
        if (std::filesystem::remove(entry.path(), removeError)) {
            ++removed;
        }
    }
    return removed;
}

}  // namespace engine
