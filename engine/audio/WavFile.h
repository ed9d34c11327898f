#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The content of a PCM WAV file.
struct WavFile {
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    size_t frames = 0;
    /// Interleaved samples; filled only for 16-bit files.
    std::vector<int16_t> samples;

    float length() const {
        return sampleRate > 0 ? static_cast<float>(frames) / static_cast<float>(sampleRate) : 0.0f;
    }

    /// Parses a file's bytes; nothing (with the reason in `error`) when it is no PCM WAV.
    static std::optional<WavFile> Parse(std::string_view bytes, std::string* error = nullptr);
    static std::optional<WavFile> Read(const std::filesystem::path& file,
                                       std::string* error = nullptr);
};

}  // namespace engine
