#pragma once

namespace Vyx {

/// Installs every window's opener into WinFty, so that code below the windows opens them
/// through WinFty without linking them, and gives the UI toolkit the game's text table. Call once
/// at start-up (again is harmless).
void RegisterWindows();

}  // namespace Vyx
