#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace engine {

/// An advisory lock on a folder, held from Take() until destroyed (or the process ends, however
/// it ends). It is a lock on a file in the folder; processes that do not ask are not stopped.
class FolderLock {
public:
    struct Taken {
        /// Empty when the lock could not be had.
        std::unique_ptr<FolderLock> lock;
        /// Set when another process holds the lock: says which.
        std::optional<std::string> heldElsewhere;
    };

    /// Locks `dir` through the file `dir/lockName`, writing this process's id into it. A folder
    /// whose file system cannot lock is used unlocked, with a warning.
    static Taken Take(const std::filesystem::path& dir, const std::string& lockName);

    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    explicit FolderLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace engine
