// The browser always has Web Audio; SDL says so itself when a page cannot use it.
#include "engine/audio/AudioDeviceProbe.h"

namespace engine {

bool AudioDeviceProbe::NothingToOpen() {
    return false;
}

}  // namespace engine
