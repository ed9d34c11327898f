/*
 * Reads PCM WAV files by walking the RIFF chunks until the first data chunk. The format chunk must
 * come before it, because frame size and count depend on its values; other chunks are skipped.
 * Sample values are kept only for 16-bit audio, while other depths yield just the format and frame
 * count. A failure gives nullopt and, if the caller passed a string, a reason.
 */
#include "engine/audio/WavFile.h"

#include <utility>

#include "engine/AtomicFile.h"

namespace engine {
namespace {

// Little-endian: bytes 44 AC 00 00 give 44100. The caller must ensure four bytes exist at `at`.
// The unsigned char cast keeps bytes above 7F from sign-extending into the higher bits.
uint32_t ReadU32(std::string_view bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) {
        value |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    }
    return value;
}

uint16_t ReadU16(std::string_view bytes, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                 (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

std::optional<WavFile> Fail(std::string* error, std::string reason) {
    if (error != nullptr) {
        *error = std::move(reason);
    }
    return std::nullopt;
}

}  // namespace

std::optional<WavFile> WavFile::Parse(std::string_view bytes, std::string* error) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        return Fail(error, "not a RIFF/WAVE file");
    }
    WavFile wav;
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string_view id = bytes.substr(at, 4);
        const size_t size = ReadU32(bytes, at + 4);
        const size_t body = at + 8;
        // The loop condition guarantees body <= bytes.size(), so this subtraction cannot wrap,
        // whereas adding a huge size to body might.
        if (size > bytes.size() - body) {
            return Fail(error, "chunk '" + std::string(id) + "' runs past the end of the file");
        }
        if (id == "fmt ") {
            // The last field read is two bytes at offset 14, so 16 bytes are needed.
            if (size < 16) {
                return Fail(error, "format chunk too short");
            }
            if (ReadU16(bytes, body) != 1) {
                return Fail(error, "not PCM");
            }
            wav.channels = ReadU16(bytes, body + 2);
            wav.sampleRate = static_cast<int>(ReadU32(bytes, body + 4));
            wav.bitsPerSample = ReadU16(bytes, body + 14);
            // These checks also keep frameBytes below from being zero. A rate too large for int
            // turns negative and is refused.
            if (wav.channels <= 0 || wav.sampleRate <= 0 || wav.bitsPerSample <= 0 ||
                wav.bitsPerSample % 8 != 0) {
                return Fail(error, "bad format values");
            }
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) {
                return Fail(error, "data before format");
            }
            const size_t frameBytes =
                static_cast<size_t>(wav.channels) * static_cast<size_t>(wav.bitsPerSample / 8);
            // Integer division drops an incomplete last frame: 10 bytes of 16-bit stereo make 2
            // frames.
            wav.frames = size / frameBytes;
            if (wav.bitsPerSample == 16) {
                wav.samples.resize(wav.frames * static_cast<size_t>(wav.channels));
                for (size_t i = 0; i < wav.samples.size(); ++i) {
                    wav.samples[i] = static_cast<int16_t>(ReadU16(bytes, body + 2 * i));
                }
            }
            return wav;
        }
        // A 5-byte chunk at 12 has its body at 20, so the next header is at 26.
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    return Fail(error, "no data chunk");
}

std::optional<WavFile> WavFile::Read(const std::filesystem::path& file, std::string* error) {
    // One read of the whole file: a stream copies it a character at a time, which the browser
    // build feels on each clip's first play.
    FileText read = ReadWholeFile(file);
    if (read.status != FileText::Status::Read) {
        return Fail(error, std::move(read.error));
    }
    return Parse(read.text, error);
}

}  // namespace engine
