#include "game/play/StoredField.h"

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <string>

#include "engine/Log.h"
#include "game/play/PlayTuning.h"

namespace Vyx {
namespace {

namespace T = PlayTuning;

// Centres closer than this are one place stored twice: two cubes that do not overlap keep
// their centres a whole edge apart.
constexpr float kSamePlace = T::kCubeSize * 0.5f;
// A cube may be stored high in a merge's leap, never this far above the floor.
constexpr float kHighest = T::kFloorTop + 2.0f * T::kWallHeight;
// Cubes named one by one; the rest are counted.
constexpr std::size_t kNamed = 5;

bool OnTheLane(const engine::Vector3& p) {
    return std::abs(p.x) <= T::kWallInnerX && p.z >= T::kLaneNearZ && p.z <= T::kFarWallInnerZ &&
           p.y >= T::kFloorTop && p.y <= kHighest;
}

std::string Describe(std::size_t index, const CubeMatrix& cube) {
    char text[192];  // room for three of the largest floats
    std::snprintf(text, sizeof text, "stored cube %zu (%d at %.2f, %.2f, %.2f)", index, cube.num,
                  static_cast<double>(cube.pos.x), static_cast<double>(cube.pos.y),
                  static_cast<double>(cube.pos.z));
    return text;
}

bool TakenPlace(const std::vector<CubeMatrix>& kept, const engine::Vector3& p) {
    for (const CubeMatrix& other : kept) {
        if (engine::Vector3::Distance(other.pos, p) < kSamePlace) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::vector<CubeMatrix> StoredField::Restorable(const std::vector<CubeMatrix>& stored) {
    std::vector<CubeMatrix> kept;
    kept.reserve(std::min(stored.size(), T::kFieldCapacity));
    std::size_t misplaced = 0;
    for (std::size_t i = 0; i < stored.size(); ++i) {
        const CubeMatrix& cube = stored[i];
        if (kept.size() == T::kFieldCapacity) {
            engine::Log::Warning("CubeMgr: stored cubes " + std::to_string(i) + " to " +
                                 std::to_string(stored.size() - 1) +
                                 " not restored: the lane holds " +
                                 std::to_string(T::kFieldCapacity) + " cubes");
            break;
        }
        const char* reason = !OnTheLane(cube.pos)          ? "lies outside the lane"
                             : TakenPlace(kept, cube.pos) ? "lies where another cube lies"
                                                          : nullptr;
        if (reason == nullptr) {
            kept.push_back(cube);
        } else if (misplaced++ < kNamed) {
            engine::Log::Warning("CubeMgr: " + Describe(i, cube) + " " + reason +
                                 "; not restored");
        }
    }
    if (misplaced > kNamed) {
        engine::Log::Warning("CubeMgr: " + std::to_string(misplaced) +
                             " stored cubes in all lay outside the lane or on another cube");
    }
    return kept;
}

}  // namespace Vyx
