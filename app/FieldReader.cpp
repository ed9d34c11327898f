/*
 * Takes a snapshot of the playing field for code outside the game, such as the autoplay bot. It
 * reads the CubeMgr instance and its static flags and copies what it finds into plain structs,
 * with positions relative to the field. Without a field the answers are empty or false.
 */
#include "app/FieldReader.h"

#include <algorithm>

#include "data/GameData.h"
#include "engine/physics/Rigidbody.h"
#include "game/play/BaseItem.h"
#include "game/play/Cube.h"
#include "game/play/CubeMgr.h"
#include "game/play/PlayHooks.h"

namespace cl::app {
namespace {

using Vyx::CubeMgr;

// Callers compare these spellings as text. Cube leaves the switch and shares the final return.
const char* TypeName(Vyx::ItemType type) {
    switch (type) {
        case Vyx::ItemType::Bomb:
            return "Bomb";
        case Vyx::ItemType::Magent:
            return "Magent";
        case Vyx::ItemType::Cube:
            break;
    }
    return "Cube";
}

// The hook may be unset, which counts as not guiding.
bool Guiding() {
    const auto& guiding = Vyx::PlayHooks::Get().isGuiding;
    return guiding && guiding();
}

engine::Vector3 InField(const CubeMgr& field, const engine::Component& item) {
    return field.transform().InverseTransformPoint(item.transform().position());
}

CubeState Describe(const CubeMgr& field, const Vyx::Cube& cube) {
    const auto& lying = field.cubeList();
    const engine::Rigidbody* body = cube.Rigidbody();
    CubeState state;
    state.name = cube.gameObject().name();
    state.number = cube.Number();
    state.pos = InField(field, cube);
    state.vel = cube.Velocity();
    // Undoing the field's rotation first leaves the cube's rotation relative to the field.
    state.rot =
        (engine::Quaternion::Inverse(field.transform().rotation()) * cube.transform().rotation())
            .eulerAngles();
    // Lying means being listed in cubeList, compared by address; allCubeList can also hold cubes
    // that are not.
    state.lying = std::find(lying.begin(), lying.end(), &cube) != lying.end();
    state.merging = cube.IsMerging();
    state.controlling = cube.IsControlling();
    state.kinematic = body != nullptr && body->isKinematic();
    return state;
}

}  // namespace

FieldFlags FieldReader::Flags() {
    // Filled by position, so the order must follow the members of FieldFlags.
    return {CubeMgr::IsCreatingCubeMatrix, CubeMgr::IsFirstShotCube,
            CubeMgr::IsUsingMagent,        CubeMgr::IsInit,
            CubeMgr::isPlayingBornAnim,    Guiding()};
}

std::optional<HeldItem> FieldReader::Held() {
    const CubeMgr* field = CubeMgr::Instance();
    const Vyx::BaseItem* item = field != nullptr ? field->player() : nullptr;
    if (item == nullptr) {
        return std::nullopt;
    }
    const auto* cube = dynamic_cast<const Vyx::Cube*>(item);
    // Items other than cubes carry no number and report 0.
    return HeldItem{TypeName(item->itemType), cube != nullptr ? cube->Number() : 0,
                    InField(*field, *item)};
}

std::vector<CubeState> FieldReader::Cubes() {
    std::vector<CubeState> cubes;
    const CubeMgr* field = CubeMgr::Instance();
    if (field == nullptr) {
        return cubes;
    }
    for (const auto& ref : field->allCubeList()) {
        // Entries whose cube is gone are skipped, so the result can be shorter than the list.
        if (const Vyx::Cube* cube = ref.Get()) {
            cubes.push_back(Describe(*field, *cube));
        }
    }
    return cubes;
}

// The instance test must stay first, since the player test dereferences it.
bool FieldReader::ReadyToLaunch() {
    return CubeMgr::Instance() != nullptr && CubeMgr::Instance()->player() != nullptr &&
           !CubeMgr::isPlayingBornAnim && !CubeMgr::IsCreatingCubeMatrix &&
           !CubeMgr::IsUsingMagent && !Vyx::GameData::Instance().IsGameOver() && !Guiding();
}

}  // namespace cl::app
