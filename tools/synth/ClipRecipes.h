#pragma once

#include <span>

#include "tools/synth/Signal.h"

namespace synth {

/// One sound clip of the game and how it is made.
struct Recipe {
    const char* name;
    Samples (*make)();
};

/// Every clip the game plays, by its resource name ("BGM" -> Sound/BGM.wav).
std::span<const Recipe> ClipRecipes();

}  // namespace synth
