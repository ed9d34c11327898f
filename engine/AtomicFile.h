#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The files of the data folder: every read and write of the preference store goes through here,
// so that another platform's file backend has one place to follow.

/// Largest file taken in from outside (store, remote configuration, scripts): far more than any
/// of them holds, small enough that a wrong file (a device, a huge log) cannot eat the memory.
inline constexpr std::size_t MAX_INPUT_FILE_BYTES = std::size_t{64} << 20;

/// A whole file read into memory, or why not.
struct FileText {
    enum class Status {
        Read,
        Missing,     ///< nothing of that name (a dangling link counts as nothing)
        NotRegular,  ///< a folder, a pipe, a device, a socket, a link loop
        TooLarge,    ///< a regular file over the size limit
        Unreadable,  ///< there, but the system refused to read it
    };
    Status status = Status::Missing;
    std::string text;
    /// Names the file and says what is wrong; empty when read.
    std::string error;
};

/// Reads a regular file of at most `maxBytes` without ever blocking on a pipe or a device.
/// Links are followed.
FileText ReadWholeFile(const std::filesystem::path& file,
                       std::size_t maxBytes = MAX_INPUT_FILE_BYTES);

/// Where writes to `file` land: `file` itself, or the end of the chain of links it is. Answers
/// an empty path (with the reason in `error`) for a chain that loops or runs too long.
std::filesystem::path FollowLinks(const std::filesystem::path& file, std::string* error = nullptr);

/// Replaces a file so that a crash at any moment leaves either the old or the new content:
/// temporary file beside it, flush, rename over the old one, sync the folder. A link is written
/// through: its target is replaced the same way in the target's folder and the link stays.
/// Answers false (with the reason in `error`) and leaves the old file untouched on failure.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view content,
                         std::string* error = nullptr);

/// Moves `file` (the target, when it is a link) aside as "<file><suffix>.N" with N one more than
/// any such name there, so that no earlier copy is ever replaced; then removes the oldest of
/// those copies until `keep` are left. Answers the new name, or an empty path with the reason in
/// `error`, the file then left where it was.
std::filesystem::path KeepAside(const std::filesystem::path& file, std::string_view suffix,
                                int keep, std::string* error = nullptr);

/// Removes the temporary files that writers of `file` left behind when they were killed
/// mid-write ("<file>.tmp.<pid>" of processes that no longer run). Names that do not end in a
/// process id are left alone. Answers how many were removed.
int RemoveLeftoverTemporaries(const std::filesystem::path& file);

/// The number for a new kept copy, given the numbers copies hold (smallest first): one past the
/// highest, or, when a copy holds the highest number there is (put there by hand; ours never
/// get that far), the smallest number no copy holds.
std::uint64_t NextKeptNumber(const std::vector<std::uint64_t>& taken);

/// The steps of WriteFileAtomically, in order, and the move of KeepAside.
enum class WriteStep { Create, Write, Flush, Close, Rename, SyncFolder, KeepAside };

/// Test seam: called before each step of every atomic write. Answering an errno value (ENOSPC,
/// EIO, ...) makes that step fail as the system call would; 0 lets it run. A test may also end
/// the process there to stand for a kill between two steps. Empty function = no faults.
using WriteFault = std::function<int(WriteStep)>;
void SetWriteFaultForTests(WriteFault fault);

}  // namespace engine
