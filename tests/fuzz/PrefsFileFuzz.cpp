#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/PreferenceStore.h"
#include "tests/fuzz/QuietLog.h"

// Any prefs.json text is read or refused, never crashes; what is read writes back to a text
// that reads to the same store.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::PreferenceStore store;
    if (!store.FromJson(text)) {
        return 0;
    }
    const std::string written = store.ToJson();
    engine::PreferenceStore reread;
    if (!reread.FromJson(written) || reread.ToJson() != written) {
        std::abort();
    }
    return 0;
}
