#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/ScriptError.h"
#include "app/ScriptReader.h"

// Any text either reads as a script or fails with a ScriptError; nothing else may escape.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        cl::app::ScriptReader::Parse(text, "fuzz");
    } catch (const cl::app::ScriptError&) {
    }
    return 0;
}
