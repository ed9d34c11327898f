#pragma once

#include <vector>

#include "data/CubeMatrix.h"

namespace Vyx {

/// The stored cubes a restore puts back on the lane: the record is outside input, and the lane
/// holds a bounded number of cubes. Cubes outside the lane, cubes lying where another already
/// lies, and every cube past the lane's capacity stay off it, each reason said in a warning.
/// Costs one pass over the stored cubes, each set against the few already kept.
class StoredField {
public:
    static std::vector<CubeMatrix> Restorable(const std::vector<CubeMatrix>& stored);
};

}  // namespace Vyx
