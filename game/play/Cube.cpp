/*
 * Runs a cube from its first contact through merging. Collision events and a search made at rest
 * both end in TryMerge, which guards Merge; Merge scores, then either removes a pair past the
 * largest number or lets one cube survive with the doubled number. The survivor leaps at once, and
 * one-shot timers then call Hop and Settle in that order. The merging mark set at the start holds
 * until Settle, so neither cube can merge twice meanwhile. Settle then wakes the neighbours,
 * because contacts that arrived during the merge were ignored.
 */
#include "game/play/Cube.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <utility>
#include <vector>

#include "data/GameData.h"
#include "engine/BlockPool.h"
#include "engine/Collision.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/Renderer.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "framework/BoundAction.h"
#include "framework/EventKey.h"
#include "framework/EventManager.h"
#include "framework/TimerManager.h"
#include "game/fx/FxMgr.h"
#include "game/fx/SoundMgr.h"
#include "game/fx/VibrateUtil.h"
#include "game/play/CubeMgr.h"
#include "game/play/GameCfg.h"
#include "game/play/PhysicsMgr.h"
#include "game/play/PlayHooks.h"
#include "game/play/RubberEffect.h"

namespace Vyx {
namespace {

constexpr int kDefaultStrength = -1;
constexpr int kPartnerSearchMaxNumber = 128;
constexpr int kMagnetGuidePairs = 4;
// World height the rising "+n" label of a merge climbs to.
constexpr float kFlyWordTop = 4.0f;

// A one-shot timer that releases itself when it fires, whatever its action finds.
void StartOneShot(float delay, engine::Action action) {
    // The action is built before the timer exists, so it captures a holder that is filled in
    // afterwards. The holder is weak because the timer owns the action: a strong handle would make
    // the timer keep itself alive.
    auto self =
        std::allocate_shared<std::weak_ptr<ITimer>>(engine::PoolAllocator<std::weak_ptr<ITimer>>());
    TimerHandle timer = TimerManager::CreateOnceTimer(delay, [self, action = std::move(action)] {
        if (TimerHandle held = self->lock()) {
            // Released before the action runs, so an early return inside the action cannot leave
            // the timer held.
            TimerManager::ReleaseTimer(held);
        }
        action();
    });
    *self = timer;
    timer->Start();
}

void Vibrate(int milliseconds) {
    VibrateUtil::Vibrate3(milliseconds, kDefaultStrength);
}

// Contacts with objects of other tags neither land a cube nor start its game-over check.
bool IsFieldTag(const engine::GameObject& object) {
    return object.CompareTag("Cube") || object.CompareTag("Wall");
}

// Milestone of a new number: whether a window is due and the first-time flag passed on.
std::pair<bool, bool> Milestone(int value, GameData& gameData) {
    // The 128 window needs reward setting 1, the 256 window setting 1 or 2, and each shows once.
    // When the setting does not match, the first-time flag stays set, so a later merge can still
    // use it.
    switch (value) {
        case 128:
            if (gameData.IsFirstMerge128() && GameCfg::Reward_128_256() == 1) {
                gameData.SetIsFirstMerge128(false);
                return {true, true};
            }
            return {false, false};
        case 256: {
            const int reward = GameCfg::Reward_128_256();
            if (gameData.IsFirstMerge256() && (reward == 1 || reward == 2)) {
                gameData.SetIsFirstMerge256(false);
                return {true, true};
            }
            return {false, false};
        }
        case 2048: {
            // Read before it is cleared: the window is due every time, but the flag passed on is
            // true for the first one alone.
            const bool first = gameData.IsFirstCreate2048();
            gameData.SetIsFirstCreate2048(false);
            return {true, first};
        }
        case 32768: {
            const bool first = gameData.IsFirstCreate32768();
            gameData.SetIsFirstCreate32768(false);
            return {true, first};
        }
        case 524288: {
            const bool first = gameData.IsFirstCreate524288();
            gameData.SetIsFirstCreate524288(false);
            return {true, first};
        }
        // These numbers open a window each time and keep no first-time flag.
        case 512:
        case 1024:
        case 4096:
        case 8192:
        case 16384:
        case 65536:
        case 131072:
        case 262144:
            return {true, false};
        default:
            return {false, false};
    }
}

std::string VectorText(engine::Vector3 v) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", static_cast<double>(v.x),
                  static_cast<double>(v.y), static_cast<double>(v.z));
    return text;
}

}  // namespace

void Cube::Awake() {
    BaseItem::Awake();
    rubberEffect_ = gameObject().GetComponent<RubberEffect>();
}

// Setting the same number again does nothing, so the material is loaded and milestones are tested
// only on a change. A fresh cube has number 0.
void Cube::SetNumber(int value) {
    if (value == number) {
        return;
    }
    number = value;
    // A neighbour that did not match before may equal the new number, so the cube must search
    // again even if it has not moved.
    restChecked_ = false;
    if (gameData->CubeNumber() < value) {
        gameData->SetCubeNumber(value);
    }
    UpdateMaterial();
    CheckAchievement();
}

void Cube::UpdateMaterial() {
    if (engine::MeshRenderer* renderer = meshRenderer()) {
        renderer->SetSharedMaterial(GetCubeMaterial(number));
    }
}

void Cube::CheckAchievement() const {
    // Numbers given while IsInit is set open no window and leave the first-time flags alone.
    if (CubeMgr::IsInit) {
        return;
    }
    const auto [due, first] = Milestone(number, *gameData);
    if (!due || gameData->IsGameOver()) {
        return;
    }
    if (const auto& show = PlayHooks::Get().checkShowCubeWindow) {
        show(number, first);
    }
}

void Cube::OnCollisionEnter(const engine::Collision& collision) {
    CheckCollision(collision);
}

// The first persisting contact after a wake-up turns the wake-up mark into the re-test window, and
// the rest of that step's contacts then pass through it. FixedUpdate closes the window, so one
// wake-up costs one step of tests.
void Cube::OnCollisionStay(const engine::Collision& collision) {
    if (isWakeUp_) {
        isWakeUp_ = false;
        retestingContacts_ = true;
    }
    if (retestingContacts_) {
        CheckCollision(collision);
    }
}

// Clearing the mark leaves the rest check as it is; only a wake-up forces a new search.
void Cube::SetIsWakeUp(bool value) {
    isWakeUp_ = value;
    if (value) {
        restChecked_ = false;
    }
}

void Cube::FixedUpdate() {
    // Contacts are delivered after the step: the re-test window closes before the next one.
    retestingContacts_ = false;
    MergeRestingContact();
}

// A merge at rest is held back while the cube is controlled, merging or kinematic, while the field
// is being built or the magnet is in use, after game over, and while physics is not stepping by
// itself. The speed must be strictly below kStillSpeed.
bool Cube::CanMergeAtRest() const {
    if (IsControlling() || IsMerging() || gameData->IsGameOver() || CubeMgr::IsCreatingCubeMatrix ||
        CubeMgr::IsUsingMagent || !engine::Physics::autoSimulation()) {
        return false;
    }
    const engine::Rigidbody* body = Rigidbody();
    return body != nullptr && !body->isKinematic() &&
           body->velocity().magnitude() < PlayTuning::kStillSpeed;
}

// Tries the cheapest reasons to skip first: nothing in the world moved, then this pose is
// unchanged, then it is too close to the last searched pose. Only after those does it pay for an
// overlap query.
void Cube::MergeRestingContact() {
    // No transform anywhere has changed since this cube was found at its quiet pose: it is
    // still there, and reading the pose again would only say so.
    if (restChecked_ && restQuietMark_ == engine::Transform::worldChangeCount()) {
        return;
    }
    const engine::Transform& pose = transform();
    const engine::Vector3 position = pose.position();
    const engine::Quaternion rotation = pose.rotation();
    // A sleeping pile stays exactly at a pose already found too close to look again from.
    if (restChecked_ && position == restQuietPos_ && rotation == restQuietRot_) {
        restQuietMark_ = engine::Transform::worldChangeCount();
        return;
    }
    // A refusal records nothing, so the search is still owed and is tried again on a later step.
    if (!CanMergeAtRest()) {
        return;
    }
    // Compares with the pose last searched from, not the last one seen, so slow creep adds up. A
    // cube sliding one way in steps of 0.4 times kRestRecheckMove is skipped twice, at 0.4 and
    // 0.8, and searches on the third step at 1.2.
    if (restChecked_ &&
        engine::Vector3::Distance(position, restCheckedPos_) < PlayTuning::kRestRecheckMove &&
        engine::Quaternion::Angle(rotation, restCheckedRot_) < PlayTuning::kRestRecheckTurn) {
        restQuietPos_ = position;
        restQuietRot_ = rotation;
        return;
    }
    restChecked_ = true;
    restCheckedPos_ = restQuietPos_ = position;
    restCheckedRot_ = restQuietRot_ = rotation;
    // This buffer belongs to this search alone. A merge started in the loop below runs the partner
    // search, which fills its own buffer and so leaves this list intact.
    static std::vector<engine::Collider*> found;
    // Half a cube plus a small slop in each direction, so a neighbour separated by a tiny gap is
    // found as well.
    const engine::Vector3 reach =
        engine::Vector3::one() * (PlayTuning::kCubeSize * 0.5f + PlayTuning::kTouchSlop);
    // Only an equal cube can merge: the rest of the pile is never shape-tested.
    engine::Physics::OverlapBox(position, reach, rotation, engine::LayerMask::GetMask({"Cube"}),
                                found, [this](const engine::Collider& collider) {
                                    const Cube* other = EqualCubeOf(collider.gameObject());
                                    return other != nullptr && other != this;
                                });
    for (const engine::Collider* collider : found) {
        // The component is known to exist, because the filter accepted only objects with an equal
        // cube.
        TryMerge(*collider->gameObject().GetComponent<Cube>());
        // One merge is enough: the cube is now marked as merging, and it may already have left the
        // field.
        if (IsMerging()) {
            return;
        }
    }
}

Cube* Cube::EqualCubeOf(engine::GameObject& object) const {
    Cube* other = object.IsDestroyed() ? nullptr : object.GetComponent<Cube>();
    return other != nullptr && other->number == number ? other : nullptr;
}

void Cube::OnCollisionExit(const engine::Collision& /*collision*/) {
    // A cube that bounces off something never keeps rolling back towards the player.
    engine::Vector3 velocity = Velocity();
    if (velocity.z < 0.0f) {
        velocity.z = 0.0f;
        SetVelocity(velocity);
    }
}

// Asks only after the first field contact has set startCheckGameOver, and only while the cube is
// slow along z in either direction. Sideways and vertical speed do not matter here.
void Cube::LateUpdate() {
    if (!startCheckGameOver || gameData->IsGameOver()) {
        return;
    }
    // Once a frame's check is done, the rest of the pile has nothing to ask.
    CubeMgr* field = CubeMgr::Instance();
    if (field == nullptr || field->WatchedThisFrame() ||
        std::abs(Velocity().z) >= PlayTuning::kWatchMaxSpeedZ) {
        return;
    }
    field->WatchGameOver();
}

// Handles landing before merging, so a cube launched straight into an equal one lands and merges
// within the same contact. Walls count for landing and for the game-over check, but go no further.
void Cube::CheckCollision(const engine::Collision& collision) {
    if (gameData->IsGameOver() || CubeMgr::IsCreatingCubeMatrix) {
        return;
    }
    engine::GameObject* other = collision.gameObject;
    if (other == nullptr || other->IsDestroyed() || !IsFieldTag(*other)) {
        return;
    }
    if (IsControlling()) {
        // Leaves before startCheckGameOver is set, so a touch during the birth animation neither
        // lands the cube nor makes it watch for the end of the game.
        if (CubeMgr::isPlayingBornAnim) {
            return;
        }
        Land();
    }
    startCheckGameOver = true;
    if (!other->CompareTag("Cube")) {
        return;
    }
    CubeMgr* field = CubeMgr::Instance();
    // The first contact between cubes frees the field's starting cubes to move. It comes before
    // the magnet test, so a magnet in use does not delay it.
    if (CubeMgr::IsFirstShotCube) {
        CubeMgr::IsFirstShotCube = false;
        if (field != nullptr) {
            field->SetCubeMatrixKinematic(false);
        }
    }
    if (CubeMgr::IsUsingMagent) {
        return;
    }
    if (Cube* target = other->GetComponent<Cube>()) {
        TryMerge(*target);
    }
}

// Both cubes may report the same contact. The first call marks the two as merging, and that mark
// makes the second call do nothing. This cube's own control flag is not tested, so callers must
// rule it out: CheckCollision lands the cube first and CanMergeAtRest refuses a controlled one.
void Cube::TryMerge(Cube& target) {
    if (&target != this && !target.IsControlling() && !IsMerging() && !target.IsMerging() &&
        target.number == number) {
        Merge(target);
        Vibrate(PlayTuning::kMergeVibrateMs);
    }
}

// Hands the lane over: control ends first, then the next cube is created unless a power-up guide
// is due, and this one joins the field. The event comes after that, so its listeners find the
// landed cube already added.
void Cube::Land() {
    if (RubberEffect* rubber = rubberEffect()) {
        rubber->PlayRubber = true;
    }
    SetTrailVisible(false);
    SetIsControlling(false);
    CubeMgr* field = CubeMgr::Instance();
    if (field != nullptr && !IsBombOrMagentGuide()) {
        field->CreateCube(ItemType::Cube, 0);
    }
    if (field != nullptr) {
        field->AddCube(*this);
    }
    EventManager::TriggerEvent(EventKey::ShotCubeCompleted);
    Vibrate(PlayTuning::kShotVibrateMs);
}

// Answers whether a guide should take the place of the next cube. The bomb guide is due from the
// third shot, the magnet guide from the fifth and only with at least five pairs counted. Either is
// ruled out once it has been shown or its item has been used. The pair count comes last, so the
// field is asked only when everything else holds.
bool Cube::IsBombOrMagentGuide() const {
    if (GameCfg::GuideWay() != 1) {
        return false;
    }
    const int shots = gameData->ShotCubeCount();
    if (!gameData->HasShowBombGuide() && !gameData->HasUseBomb() && shots > 2) {
        return true;
    }
    const CubeMgr* field = CubeMgr::Instance();
    return !gameData->HasShowMagentGuide() && !gameData->HasUseMagent() && shots > 4 &&
           field != nullptr &&
           field->SaveCubeNumberTwainCount(kPartnerSearchMaxNumber) > kMagnetGuidePairs;
}

void Cube::Merge(Cube& target) {
    // Both are marked before anything else, since the steps below change the field and call hooks.
    SetIsMerging(true);
    target.SetIsMerging(true);
    Cube& survivor = ChooseSurvivor(target);
    Cube& loser = &survivor == this ? target : *this;
    // Doubled wide: a cube given a number past the largest must still end in the removal below.
    const std::int64_t doubled = std::int64_t{survivor.number} * 2;
    // Kept within int for the score and the report: 1073741824 doubles to 2147483648, which
    // becomes 2147483647.
    const int newNumber =
        static_cast<int>(std::min<std::int64_t>(doubled, std::numeric_limits<int>::max()));

    // Score and counters change before the size test below, so the merge that removes both cubes
    // counts too, and the report reads the updated totals.
    gameData->SetScore(SaturatedAdd(gameData->Score(), newNumber));
    gameData->SetMergeCubeCount(SaturatedAdd(gameData->MergeCubeCount(), 1));
    gameData->SetMergeCubeTotalCount(SaturatedAdd(gameData->MergeCubeTotalCount(), 1));
    ReportMerge(newNumber);

    CubeMgr* field = CubeMgr::Instance();
    if (doubled > PlayTuning::kMaxCubeNumber) {
        gameData->SetIsUnLockcubeMax1024k(true);
        if (field != nullptr) {
            field->RemoveCube(loser);
            field->RemoveCube(survivor);
        }
        if (const auto& open = PlayHooks::Get().openMaxCubeWindow) {
            open();
        }
        // No hop or settle is scheduled on this path, so the merging marks stay set on both
        // removed cubes.
        return;
    }
    MergeInto(survivor, loser, newNumber);
}

Cube& Cube::ChooseSurvivor(Cube& target) {
    const engine::Vector3 mine = transform().localPosition();
    const engine::Vector3 theirs = target.transform().localPosition();
    // The lower of a stacked pair survives, whichever of the two heard the contact first.
    if (theirs.y - mine.y > PlayTuning::kOnTopHeight) {
        return *this;
    }
    if (mine.y - theirs.y > PlayTuning::kOnTopHeight) {
        return target;
    }
    // Of a roughly level pair the one with the larger z survives, which is the one farther from
    // the player: with z at 2 and 5, the cube at 5 stays. On a tie this cube stays.
    return theirs.z > mine.z ? target : *this;
}

void Cube::ReportMerge(int newNumber) const {
    const auto& statics = PlayHooks::Get().statics;
    if (!statics) {
        return;
    }
    // The level is the power of two of the new number: 2048 has a bit width of 12, giving 11. The
    // score is sent in whole thousands, so 12345 is sent as 12.
    PlayStatics event{"create_cube",
                      static_cast<int>(std::bit_width(static_cast<unsigned>(newNumber))) - 1,
                      gameData->Score() / 1000,
                      {{"create_numner", std::to_string(gameData->MergeCubeCount())},
                       {"create_total", std::to_string(gameData->MergeCubeTotalCount())}}};
    statics(event);
}

void Cube::MergeInto(Cube& survivor, Cube& loser, int newNumber) {
    // Both positions are read before the loser leaves the field and the survivor moves.
    const engine::Vector3 survivorPos = survivor.transform().position();
    const engine::Vector3 loserPos = loser.transform().position();
    if (engine::BoxCollider* collider = loser.m_Collider()) {
        // Switched off first, so the loser cannot push the survivor when that moves to the
        // midpoint.
        collider->SetEnabled(false);
    }
    if (CubeMgr* field = CubeMgr::Instance()) {
        field->RemoveCube(loser);
    }
    // The number changes before the colour is read, so the burst takes the colour of the new cube.
    survivor.SetNumber(newNumber);
    const engine::MeshRenderer* look = survivor.meshRenderer();
    const auto material = look != nullptr ? look->sharedMaterial() : nullptr;
    FxMgr::PlayMerge(survivorPos, material ? material->color : engine::Color{},
                     look != nullptr ? &look->gameObject() : nullptr);
    FxMgr::PlayFlyWord(newNumber, survivorPos + engine::Vector3::up(), kFlyWordTop);
    // The survivor continues from halfway between the two: z at 4 and 5 gives 4.5. The effects
    // above stay where it stood before.
    survivor.transform().SetPosition((survivorPos + loserPos) * 0.5f);
    CountMergeChain(survivor, loser);

    engine::Vector3 partnerPos;
    // Searches from the new position with the new number. The result is not tested, because a
    // failed search leaves a zero position and Leap needs some direction to spin in anyway.
    GetSameNumberCubePos(survivor, partnerPos);
    survivor.Leap(partnerPos);
    StartOneShot(PlayTuning::kHopDelay, BindAction(engine::Ref<Cube>(&survivor), &Cube::Hop));
}

// The survivor inherits the longer chain and the later merge time of the two, so a chain carries
// on whichever cube survives. With counts 2 and 0 and the last merge inside the interval, the
// count becomes 3 and "Merge3" plays; after a longer gap it restarts at 1.
void Cube::CountMergeChain(Cube& survivor, const Cube& loser) const {
    survivor.mergeCount = std::max(survivor.mergeCount, loser.mergeCount);
    survivor.lastMergeTime = std::max(survivor.lastMergeTime, loser.lastMergeTime);
    const float now = engine::Time::time();
    survivor.mergeCount = now - survivor.lastMergeTime > mergeInteval ? 1 : survivor.mergeCount + 1;
    survivor.lastMergeTime = now;
    SoundMgr::PlayMerge(survivor.mergeCount);
}

void Cube::Leap(engine::Vector3 partnerPos) {
    engine::Rigidbody* body = Rigidbody();
    if (body == nullptr) {
        return;
    }
    // Replaces the old velocity, so each leap starts at the same upward speed however the cubes
    // met.
    body->SetVelocity(engine::Vector3::up() * PhysicsMgr::UpVelocity());
    // The partner's direction tilts the spin axis away from (1, 1, 1). Normalizing keeps the
    // distance from affecting how fast the cube spins.
    const engine::Vector3 spin = engine::Vector3::one() + partnerPos - transform().position();
    body->SetAngularVelocity(spin.normalized() * PhysicsMgr::AngularVelocity());
}

// Looks for a partner again, since cubes may have moved since the leap. The push is added to the
// current velocity, so the cube keeps its rise or fall while it drifts.
void Cube::Hop() {
    engine::Vector3 partnerPos;
    const engine::Vector3 position = transform().position();
    engine::Vector3 push = engine::Vector3::forward() * PhysicsMgr::BackVelocity();
    if (GetSameNumberCubePos(*this, partnerPos)) {
        const auto& speed = PlayHooks::Get().hopSpeed;
        const float gain = speed ? speed() : PlayTuning::kGameStartSpeed;
        // Grows with distance and leaves height alone: a partner 1 to the side and 2 ahead, at a
        // gain of 1.5, gives a push of (1.5, 0, 3).
        push = engine::Vector3{partnerPos.x - position.x, 0.0f, partnerPos.z - position.z} * gain;
    }
    SetVelocity(Velocity() + push);
    StartOneShot(PlayTuning::kSettleDelay, BindAction(engine::Ref<Cube>(this), &Cube::Settle));
}

// Ends the merge. The mark is cleared before the neighbours are woken, so their repeated contact
// tests can already pick this cube.
void Cube::Settle() {
    SetIsMerging(false);
    restChecked_ = false;
    WakeUpAroundCube(transform());
}

// Finds a cube with the target's number in an unrotated box around the target. On failure pos is
// zero, so callers must use the return value to tell that from a real position at the origin.
bool Cube::GetSameNumberCubePos(const Cube& target, engine::Vector3& pos) const {
    pos = engine::Vector3::zero();
    if (!PhysicsMgr::CanFindSameCube()) {
        return false;
    }
    // One buffer for every search: merges come in bursts.
    static std::vector<engine::Collider*> found;
    const auto partner = [&target](const engine::Collider& collider) {
        const engine::GameObject& object = collider.gameObject();
        if (&object == &target.gameObject() || !object.CompareTag("Cube")) {
            return false;
        }
        const Cube* cube = object.GetComponent<Cube>();
        return cube != nullptr && cube->number == target.number;
    };
    engine::Physics::OverlapBox(target.transform().position(), PlayTuning::kPartnerSearchHalfSize,
                                engine::Quaternion::identity(), engine::Physics::kAllLayers, found,
                                partner);
    if (found.empty()) {
        return false;
    }
    // Takes the first match the query lists; distances are not compared, so it need not be the
    // nearest.
    const engine::GameObject& object = found.front()->gameObject();
    pos = object.transform().position();
    // The level is tested here so that the text is not built when it would not be logged.
    if (engine::Log::Level() == engine::LogLevel::Info) {
        engine::Log::Info("GetSameNumberCube:" + object.name() + ", pos:" + VectorText(pos));
    }
    return true;
}

// Marks each cube in a box turned with the target and wakes its body too, so that a pile lying
// still takes part in the next step's contacts.
void Cube::WakeUpAroundCube(const engine::Transform& target) const {
    static std::vector<engine::Collider*> found;
    engine::Physics::OverlapBox(target.position(), PlayTuning::kWakeHalfSize, target.rotation(),
                                engine::LayerMask::GetMask({"Cube"}), found);
    for (const engine::Collider* collider : found) {
        if (Cube* cube = collider->gameObject().GetComponent<Cube>()) {
            cube->SetIsWakeUp(true);
            if (engine::Rigidbody* body = cube->Rigidbody()) {
                body->WakeUp();
            }
        }
    }
}

void Cube::Jump(engine::Vector3 targetPos, float duration, int count) {
    // One leg is the time of a single move, and at least one leg is assumed to avoid dividing by
    // zero. A duration of 0.6 with a count of 3 gives 0.2 per leg: one drop and two bounces of two
    // legs each, 1.0 in all.
    const float leg = duration / static_cast<float>(std::max(count, 1));
    const engine::Vector3 rebound = transform().localPosition() - targetPos;
    engine::Tween::LocalMove(transform(), targetPos, leg)
        .OnComplete(BindAction(engine::Ref<Cube>(this), [this, targetPos, rebound, leg, count] {
            transform().SetLocalPosition(targetPos);
            // The first bounce rises to a third of the drop: from 9 above the target it reaches 3,
            // and the next one reaches 1.
            DOJump(targetPos, targetPos + rebound / 3.0f, leg, count - 1);
        }));
}

// One bounce is a move out to reboundPos and a move back. Its completion starts the next bounce
// with a third of the height and one less to go, until the count reaches zero.
void Cube::DOJump(engine::Vector3 targetPos, engine::Vector3 reboundPos, float duration,
                  int count) {
    if (count <= 0) {
        return;
    }
    const engine::Ref<Cube> self(this);
    engine::Tween::LocalMove(transform(), reboundPos, duration)
        .OnComplete(BindAction(self, [this, self, targetPos, reboundPos, duration, count] {
            engine::Tween::LocalMove(transform(), targetPos, duration)
                .OnComplete(BindAction(self, [this, targetPos, reboundPos, duration, count] {
                    // Set exactly, so that small tween errors do not build up from bounce to
                    // bounce.
                    transform().SetLocalPosition(targetPos);
                    DOJump(targetPos, targetPos + (reboundPos - targetPos) / 3.0f, duration,
                           count - 1);
                }));
        }));
}

std::shared_ptr<const engine::Material> Cube::GetCubeMaterial(int cubeNumber) {
    return engine::Materials::Load("cube_2/" + std::to_string(cubeNumber));
}

std::string Cube::CubeNumber2Name(int cubeNumber) {
    static constexpr std::array<std::pair<int, const char*>, 6> kShort{{{16384, "16K"},
                                                                        {32768, "32K"},
                                                                        {65536, "64K"},
                                                                        {131072, "128K"},
                                                                        {262144, "256K"},
                                                                        {524288, "512K"}}};
    // The range is tested before the cast, so negative numbers never reach the bit test. Powers of
    // two up to 8192 are written in digits, larger ones come from the table, and others such as 3
    // or 1048576 give "0".
    if (cubeNumber >= 2 && cubeNumber <= 8192 &&
        std::has_single_bit(static_cast<unsigned>(cubeNumber))) {
        return std::to_string(cubeNumber);
    }
    for (const auto& [value, name] : kShort) {
        if (value == cubeNumber) {
            return name;
        }
    }
    return "0";
}

}  // namespace Vyx
