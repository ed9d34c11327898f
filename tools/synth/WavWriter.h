#pragma once

#include <filesystem>

#include "tools/synth/Signal.h"

namespace synth {

/// Writes samples as a 16-bit mono PCM WAV file; false when the file cannot be written.
bool WriteWav(const std::filesystem::path& file, const Samples& samples);

}  // namespace synth
