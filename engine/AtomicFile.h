#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// Replaces a file so that a crash at any moment leaves either the old or the new content:
/// temporary file beside it, flush, rename over the old one, sync the folder.
/// Answers false (with the reason in `error`) and leaves the old file untouched on failure.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view content,
                         std::string* error = nullptr);

/// Removes the temporary files that writers of `file` left behind when they were killed
/// mid-write ("<file>.tmp.<pid>" of processes that no longer run). Answers how many.
int RemoveLeftoverTemporaries(const std::filesystem::path& file);

/// The steps of WriteFileAtomically, in order.
enum class WriteStep { Create, Write, Flush, Close, Rename, SyncFolder };

/// Test seam: called before each step of every atomic write. Answering an errno value (ENOSPC,
/// EIO, ...) makes that step fail as the system call would; 0 lets it run. A test may also end
/// the process there to stand for a kill between two steps. Empty function = no faults.
using WriteFault = std::function<int(WriteStep)>;
void SetWriteFaultForTests(WriteFault fault);

}  // namespace engine
