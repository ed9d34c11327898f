#include "engine/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

std::string Describe(const char* step, const std::filesystem::path& path) {
    return std::string(step) + " " + path.string() + ": " + std::strerror(errno);
}

bool WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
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

void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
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

    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return fail("cannot create", temporary);
    }
    if (!WriteAll(fd, content)) {
        ::close(fd);
        return fail("cannot write", temporary);
    }
    if (::fsync(fd) != 0) {
        ::close(fd);
        return fail("cannot flush", temporary);
    }
    if (::close(fd) != 0) {
        return fail("cannot close", temporary);
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        return fail("cannot replace", file);
    }
    SyncFolder(file.parent_path());
    return true;
}

}  // namespace engine
