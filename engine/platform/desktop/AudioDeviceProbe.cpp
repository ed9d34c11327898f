// The desktop's look for a sound device before SDL is asked: with none, SDL falls through to ALSA,
// whose configuration errors would be printed on standard error.
#include "engine/audio/AudioDeviceProbe.h"

#include <cstdlib>
#include <filesystem>

namespace engine {
namespace {

bool Set(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

bool HasSoundCard() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", error)) {
        if (entry.path().filename().string().starts_with("pcm")) {
            return true;
        }
    }
    return false;
}

bool HasSoundServer() {
    if (Set("PULSE_SERVER") || Set("PIPEWIRE_REMOTE")) {
        return true;
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || *runtime == '\0') {
        return false;
    }
    std::error_code error;
    const std::filesystem::path dir(runtime);
    return std::filesystem::exists(dir / "pulse" / "native", error) ||
           std::filesystem::exists(dir / "pipewire-0", error);
}

}  // namespace

// True when SDL could only fall through to ALSA with no card to open: libasound then prints its
// configuration errors on stderr. A driver chosen by the user or an ALSA configuration of one's
// own (which may name other devices) is always tried.
bool AudioDeviceProbe::NothingToOpen() {
    if (Set("SDL_AUDIODRIVER") || HasSoundCard() || HasSoundServer()) {
        return false;
    }
    std::error_code error;
    const char* home = std::getenv("HOME");
    const bool ownConfig =
        std::filesystem::exists("/etc/asound.conf", error) ||
        (home != nullptr &&
         std::filesystem::exists(std::filesystem::path(home) / ".asoundrc", error));
    return !ownConfig;
}

}  // namespace engine
