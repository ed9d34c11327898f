/*
 * Lays out the play field from the PlayTuning measures and returns its CubeMgr. The boxes are
 * placed by their inner faces, so cubes meet the floor at kFloorTop and the walls at kWallInnerX
 * and kFarWallInnerZ, whatever the wall thickness. The physics world has to be installed before
 * this runs.
 */
#include "game/play/LaneBuilder.h"

#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/play/CubeMgr.h"
#include "game/play/InputMgr.h"
#include "game/play/PlayTuning.h"

namespace Vyx {
namespace {

using engine::Vector3;
namespace T = PlayTuning;

void AddBox(const char* name, const char* tag, Vector3 center, Vector3 size, float friction) {
    engine::GameObject& box = engine::GameObject::Create(name);
    box.SetTag(tag);
    box.transform().SetPosition(center);
    box.transform().SetLocalScale(size);
    // No rigid body: the lane is static.
    box.AddComponent<engine::BoxCollider>().SetMaterial({friction, 0.0f});
    box.AddComponent<engine::MeshRenderer>(engine::MeshShape::Cube);
}

}  // namespace

CubeMgr& LaneBuilder::Build() {
    engine::GameObject& field = engine::GameObject::Create("CubeMgr");
    CubeMgr& cubeMgr = field.AddComponent<CubeMgr>();

    // The length includes the far wall's thickness, so floor and side walls run on to its outer
    // face and the corners stay closed.
    const float farEnd = T::kFarWallInnerZ + T::kWallThickness;
    const float length = farEnd - T::kLaneNearZ;
    const float midZ = (farEnd + T::kLaneNearZ) * 0.5f;
    const float floorThickness = T::kWallThickness;
    const float outerX = T::kWallInnerX + T::kWallThickness;
    // The centre sits half a thickness below kFloorTop to bring the top face to that height; the
    // width reaches under both side walls.
    AddBox("Floor", "Untagged", {0.0f, T::kFloorTop - floorThickness * 0.5f, midZ},
           {outerX * 2.0f, floorThickness, length}, T::kFloorFriction);
    const float wallY = T::kFloorTop + T::kWallHeight * 0.5f;
    const float wallX = T::kWallInnerX + T::kWallThickness * 0.5f;
    AddBox("WallLeft", "Wall", {-wallX, wallY, midZ}, {T::kWallThickness, T::kWallHeight, length},
           T::kWallFriction);
    AddBox("WallRight", "Wall", {wallX, wallY, midZ}, {T::kWallThickness, T::kWallHeight, length},
           T::kWallFriction);
    AddBox("WallFar", "Wall", {0.0f, wallY, T::kFarWallInnerZ + T::kWallThickness * 0.5f},
           {outerX * 2.0f, T::kWallHeight, T::kWallThickness}, T::kWallFriction);

    engine::GameObject& guideLine = engine::GameObject::Create("GuideLine");
    guideLine.AddComponent<engine::MeshRenderer>(engine::MeshShape::Plane);
    guideLine.transform().SetLocalScale({0.05f, 1.0f, length});
    // The line starts hidden, and CubeMgr receives it in that state.
    guideLine.SetActive(false);
    cubeMgr.SetGuideLine(guideLine);

    engine::GameObject::Create("InputMgr").AddComponent<InputMgr>();
    return cubeMgr;
}

}  // namespace Vyx
