#pragma once

#include <emscripten.h>

namespace engine::platform {

/// Called after every completed store write: the data folder lives in memory and is copied to
/// IndexedDB by the page (one transaction per copy, so a closed tab keeps the old or the new
/// store). Copies requested while one runs are folded into one more after it.
inline void PersistFiles() {
    // clang-format off
    EM_ASM({ if (Module.cubelanePersist) Module.cubelanePersist(); });
    // clang-format on
}

}  // namespace engine::platform
