#pragma once

#include <optional>
#include <vector>

#include "app/GameView.h"

namespace cl::app {

/// Reads the cube field for the state object; answers an empty field while none is built.
class FieldReader {
public:
    static FieldFlags Flags();
    static std::optional<HeldItem> Held();
    /// In creation order, the held cube included; positions local to the field.
    static std::vector<CubeState> Cubes();
    /// A launch would be accepted now.
    static bool ReadyToLaunch();
};

}  // namespace cl::app
