#pragma once

namespace Vyx {

/// Points the SDK entries of WindowServices at GameTagHelper and ABService.
void WireWindowServicesToSdk();

}  // namespace Vyx
