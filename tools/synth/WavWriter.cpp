/*
 * Assembles a whole WAV file in memory, a 44-byte header and then the samples, and writes it in
 * one go. Numbers are stored low byte first, as RIFF demands, whatever the machine's own order.
 */
#include "tools/synth/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>

namespace synth {
namespace {

void PutU32(std::string& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

void PutU16(std::string& out, uint16_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8));
}

}  // namespace

bool WriteWav(const std::filesystem::path& file, const Samples& samples) {
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // Counts what follows this field: the remaining 36 header bytes plus the data.
    PutU32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    PutU32(out, 16);
    PutU16(out, 1);  // PCM
    PutU16(out, 1);  // mono
    PutU32(out, kSampleRate);
    // Bytes per second: 2 bytes a sample, so 88200 at 44100 Hz.
    PutU32(out, kSampleRate * 2);
    PutU16(out, 2);
    PutU16(out, 16);
    out += "data";
    PutU32(out, dataBytes);
    for (const float sample : samples) {
        // Without the clamp, a sample of 1.2 would become 39320 and not fit in 16 bits.
        const auto value =
            static_cast<int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
        PutU16(out, static_cast<uint16_t>(value));
    }
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(out.data(), static_cast<std::streamsize>(out.size()));
    // Flushing before the test lets a late write error reach the result.
    return static_cast<bool>(stream.flush());
}

}  // namespace synth
