/*
 * Carries the bomb from launch to blast. Move arms it, and the first contact with a cube or wall
 * then sets off one explosion, which scores, flings and removes the cubes in reach one by one
 * before it asks the field for the next cube and destroys the bomb.
 */
#include "game/powerups/BombItem.h"

#include <vector>

#include "data/GameData.h"
#include "engine/Collision.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "game/fx/FxMgr.h"
#include "game/fx/SoundMgr.h"
#include "game/fx/VibrateUtil.h"
#include "game/play/Cube.h"
#include "game/play/CubeMgr.h"
#include "game/play/PhysicUtil.h"

namespace Vyx {
namespace {

constexpr const char* kCubeLayer = "Cube";
constexpr int kDefaultStrength = -1;

bool IsBlastTarget(const engine::GameObject* other) {
    return other != nullptr && !other->IsDestroyed() &&
           (other->CompareTag("Cube") || other->CompareTag("Wall"));
}

// The cubes reaching into the blast, as handles: removing one must not leave the rest dangling.
std::vector<engine::Ref<Cube>> CubesInBlast(engine::Vector3 center) {
    std::vector<engine::Collider*> found;
    engine::Physics::OverlapSphere(center, BombItem::kBlastRadius,
                                   engine::LayerMask::GetMask({kCubeLayer}), found);
    std::vector<engine::Ref<Cube>> cubes;
    for (const engine::Collider* collider : found) {
        if (Cube* cube = collider->gameObject().GetComponent<Cube>()) {
            cubes.emplace_back(cube);
        }
    }
    return cubes;
}

}  // namespace

void BombItem::Move() {
    // Armed before the base launch, so that no contact from then on is ignored.
    launched_ = true;
    BaseItem::Move();
}

void BombItem::OnCollisionEnter(const engine::Collision& collision) {
    // A held bomb that is touched has not been paid for; several contacts of one step blow once.
    if (!launched_ || exploded_ || !IsBlastTarget(collision.gameObject)) {
        return;
    }
    Explode();
}

void BombItem::Explode() {
    // Set first, because the bomb object lives to the end of this method and must already refuse
    // contacts and report itself spent.
    exploded_ = true;
    SetTrailVisible(false);
    CubeMgr* field = CubeMgr::Instance();
    // While the first-shot flag is up, the field's cubes are made non-kinematic before the blast,
    // since kinematic bodies would not react to the fling.
    if (CubeMgr::IsFirstShotCube) {
        CubeMgr::IsFirstShotCube = false;
        if (field != nullptr) {
            field->SetCubeMatrixKinematic(false);
        }
    }
    const engine::Vector3 center = transform().position();
    for (const engine::Ref<Cube>& ref : CubesInBlast(center)) {
        if (Cube* cube = ref.Get()) {
            BlowUp(*cube);
        }
    }
    if (field != nullptr) {
        field->CreateCube(ItemType::Cube, 0);
    }
    VibrateUtil::Vibrate3(kVibrateMs, kDefaultStrength);
    FxMgr::PlayBomb(center);
    SoundMgr::PlayBomb();
    engine::Destroy(gameObject());
}

void BombItem::BlowUp(Cube& cube) const {
    const int number = cube.Number();
    const engine::Vector3 position = cube.transform().position();
    // A blast of cubes 4 and 16 is worth 20 points; the sum saturates instead of overflowing.
    gameData->SetScore(SaturatedAdd(gameData->Score(), number));
    // The cube is still on the field here, so the sphere around it can also catch blast cubes
    // whose turn comes later.
    PhysicUtil::AddExplosionVelocity(position, engine::Vector3::up() * kFlingSpeed, kFlingRadius,
                                     kCubeLayer, cube.transform().forward() * kFlingSpin);
    FxMgr::PlayFlyWord(number, position, position.y + kFlyWordRise);
    if (CubeMgr* field = CubeMgr::Instance()) {
        field->RemoveCube(cube);
    } else {
        engine::Destroy(cube.gameObject());
    }
}

}  // namespace Vyx
