#pragma once

namespace Vyx {

/// Points every entry of WindowServices at the real services (GameTagHelper, ABService,
/// SoundManager, the engine's quit).
void WireWindowServicesToSdk();

}  // namespace Vyx
