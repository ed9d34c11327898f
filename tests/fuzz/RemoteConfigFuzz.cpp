#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "sdk/AbValueReader.h"
#include "sdk/RemoteConfigFile.h"
#include "tests/fuzz/QuietLog.h"

namespace {

constexpr std::array<const char*, 6> kParameters{"default_scene",  "game_difficulty", "props_guide",
                                                 "reward_128_256", "fun_rate_switch", ""};

// Each parameter is read as one kind, changing with the input, so every kind is reached
// without parsing the content thirty times; a reader may answer nothing, never fail.
void ReadAll(const std::string& content, std::size_t salt) {
    for (std::size_t i = 0; i < kParameters.size(); ++i) {
        const char* parameter = kParameters[i];
        switch ((i + salt) % 5) {
            case 0:
                static_cast<void>(Sdk::AbValueReader::Read<int>(content, parameter));
                break;
            case 1:
                static_cast<void>(Sdk::AbValueReader::Read<std::int64_t>(content, parameter));
                break;
            case 2:
                static_cast<void>(Sdk::AbValueReader::Read<float>(content, parameter));
                break;
            case 3:
                static_cast<void>(Sdk::AbValueReader::Read<bool>(content, parameter));
                break;
            default:
                static_cast<void>(Sdk::AbValueReader::Read<std::string>(content, parameter));
                break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::SilenceLog();
    return 0;
}

// The input is a remote-config file; each experiment it keeps is also read as remote content,
// and so is the input itself (the native layer hands over any text).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto experiments = Sdk::RemoteConfigFile::Parse(text, "fuzz");
    for (const auto& [name, content] : experiments) {
        if (content.empty() || content.front() != '{') {
            std::abort();  // only objects are kept
        }
        ReadAll(content, size);
    }
    ReadAll(text, size + 1);
    return 0;
}
