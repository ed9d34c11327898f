#pragma once

namespace engine {

/// Whether the platform plainly has no sound device, so the game plays silently without asking
/// SDL (each platform's folder has its own answer).
class AudioDeviceProbe {
public:
    static bool NothingToOpen();
};

}  // namespace engine
