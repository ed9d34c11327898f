#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/AtomicFile.h"
#include "engine/PreferenceStore.h"
#include "tests/fuzz/QuietLog.h"

namespace {

const std::filesystem::path& ScratchFile() {
    static const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                              ("cubelane-prefs-fuzz-" + std::to_string(::getpid()));
    return file;
}

// The file reader takes a file that fits its limit whole and refuses a larger one unread; the
// limit comes from the input, so both sides of it are reached.
void ReadBackThroughTheFile(std::string_view text) {
    {
        std::ofstream(ScratchFile(), std::ios::binary | std::ios::trunc)
            .write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    const std::size_t limit = text.empty() ? 0 : static_cast<unsigned char>(text.front()) * 32u;
    const engine::FileText file = engine::ReadWholeFile(ScratchFile(), limit);
    const bool fits = text.size() <= limit;
    if (fits ? file.status != engine::FileText::Status::Read || file.text != text
             : file.status != engine::FileText::Status::TooLarge || !file.text.empty()) {
        std::abort();
    }
}

}  // namespace

// Any prefs.json text is read or refused, never crashes; what is read writes back to a text
// that reads to the same store.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::SilenceLog();
    std::atexit([] { std::filesystem::remove(ScratchFile()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ReadBackThroughTheFile(text);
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
