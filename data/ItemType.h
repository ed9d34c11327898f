#pragma once

namespace Vyx {

/// Kind of a field item. The values are stored in the player record, so they never change.
enum class ItemType : int { Cube = 0, Bomb = 1, Magent = 2 };

}  // namespace Vyx
