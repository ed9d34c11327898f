#pragma once

namespace engine::platform {

/// Called after every completed store write. On the desktop the file system is the disk, and a
/// completed write is already kept.
inline void PersistFiles() {}

}  // namespace engine::platform
