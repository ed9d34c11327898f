/*
 * Runs one lane of numbered cubes, from the opening formation or a restored field to the lost game
 * and its continue. Init chooses between the two; both ways end in CreateCube, which fills the
 * hand that MoveX slides and ShotCube empties. Cubes sit in two lists: one takes them as soon as
 * they are loaded, the other once they lie on the lane, and a save writes only the second. The
 * static flags tie the steps together by refusing launches, saves or checks while a formation
 * drops, an item appears or a magnet works. OnAwake must run first, because the other methods use
 * gameData unchecked.
 */
#include "game/play/CubeMgr.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <utility>

#include "data/GameData.h"
#include "data/SaveGameManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefabs.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "framework/BoundAction.h"
#include "framework/EventKey.h"
#include "framework/EventManager.h"
#include "game/fx/SoundMgr.h"
#include "game/fx/VibrateUtil.h"
#include "game/play/Cube.h"
#include "game/play/GameCfg.h"
#include "game/play/PlayHooks.h"
#include "game/play/RubberEffect.h"
#include "game/play/StoredField.h"

namespace Vyx {
namespace {

constexpr int kDefaultStrength = -1;
// Every cube is laid half a turn about z.
constexpr engine::Vector3 kLaidRotation{0.0f, 0.0f, 180.0f};

// With no statics hook set the event is dropped, so callers need no check of their own.
void Report(PlayStatics event) {
    if (const auto& statics = PlayHooks::Get().statics) {
        statics(event);
    }
}

std::string VectorText(engine::Vector3 v) {
    char text[64];
    // snprintf stops at the buffer's size, so very large coordinates cut the text short instead of
    // running past 64 bytes.
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", static_cast<double>(v.x),
                  static_cast<double>(v.y), static_cast<double>(v.z));
    return text;
}

bool IsPowerUp(ItemType type) {
    return type == ItemType::Bomb || type == ItemType::Magent;
}

}  // namespace

// The flags are static and outlive any one CubeMgr, so a new instance alone does not clear them.
void CubeMgr::ResetFlags() {
    IsCreatingCubeMatrix = false;
    IsFirstShotCube = false;
    IsUsingMagent = false;
    IsInit = false;
    isPlayingBornAnim = false;
    RubberEffect::isStart = true;
}

void CubeMgr::OnAwake() {
    gameData = &GameData::Instance();
    // StoredGameUnderWay reads through gameData, so the pointer has to be set first.
    storedGamePending_ = StoredGameUnderWay();
}

// A game whose lane a bomb has cleared stores no cube, yet it is under way, not a new game.
bool CubeMgr::StoredGameUnderWay() const {
    // One sign is enough. A new game counts even before its first shot, because StoreFormation has
    // already filled the matrix.
    return !gameData->CubeMatrixData().empty() || gameData->Score() > 0 ||
           gameData->ShotCubeCount() > 0 || gameData->ShotBombCount() > 0 ||
           gameData->ShotMagentCount() > 0;
}

// The line is held weakly: with none set, or after it is destroyed, showing and hiding it do
// nothing.
void CubeMgr::SetGuideLine(engine::GameObject& guideLine) {
    guideLine_ = &guideLine;
}

void CubeMgr::Init() {
    // From here on a save reads the lane, no longer the waiting record.
    storedGamePending_ = false;
    if (gameData->IsGameOver()) {
        // The lost game's field stays on the lane under the window, so a continue keeps it.
        if (!gameData->CubeMatrixData().empty()) {
            RestoreField();
        }
        if (const auto& open = PlayHooks::Get().openGameOverWindow) {
            open();
        }
        // The game stays lost: ShotCube refuses launches, and CheckIsGameOver returns early on the
        // same flag, so the window is not opened a second time.
        return;
    }
    if (!StoredGameUnderWay()) {
        // Type 1 also runs the showRestartAd hook at the end of Restart, so a first start calls it
        // too.
        Restart(1);
        return;
    }
    RestoreField();
    EventManager::TriggerEvent(EventKey::ShowOperateTips, true);
}

void CubeMgr::RestoreField() {
    // Stays set for the whole restore, so that numbers reached in an earlier session raise no
    // milestone windows again.
    IsInit = true;
    // A stored number of 0 makes CreateCube draw one.
    CreateCube(gameData->PlayerItemType(), gameData->PlayerNumber());
    for (const CubeMatrix& record : StoredField::Restorable(gameData->CubeMatrixData())) {
        Cube* cube = LoadCube();
        if (cube == nullptr) {
            // Leaves the loop but not the method: the cubes already laid stay, and the two flags
            // below are still put back.
            break;
        }
        cube->SetNumber(record.num);
        cube->transform().SetLocalPosition(record.pos);
        // Replaces the rotation LoadCube gave, since a cube that has rolled keeps its own angles.
        cube->transform().SetLocalEulerAngles(record.rotation);
        // Each new body starts at the field's origin; moved there at once, the next one does not
        // pile onto it in the physics world.
        engine::Physics::SyncTransforms();
        // Without this the cube would lie on the lane but be left out of the next save, which
        // reads cubeList_.
        AddCube(*cube);
    }
    RubberEffect::isStart = true;
    IsInit = false;
}

// The order counts: the play count is raised before it is reported, the old lane and its coroutine
// go before new cubes come, and the new formation is in the record before the first cube drops.
void CubeMgr::Restart(int matrixType) {
    HideGuideLine();
    EventManager::TriggerEvent(EventKey::ShowOperateTips, false);
    gameData->SetTodayPlayTime(SaturatedAdd(gameData->TodayPlayTime(), 1));
    Report({"game_start", gameData->TodayPlayTime(), std::nullopt, {}});
    gameData->ResetData();
    Clear();
    // A formation still being laid out must not go on dropping cubes into the new game.
    StopCoroutine(formation_);
    CubeMatrixLayers layers = GameCfg::GetCubeMatrix(matrixType);
    // Has to come before the next line, which moves layers away.
    StoreFormation(layers);
    // The coroutine takes the layers by value, because it goes on running long after this method's
    // locals are gone.
    formation_ = StartCoroutine(CreateCubeMatrix(std::move(layers)));
    if (matrixType == 1) {
        if (const auto& showAd = PlayHooks::Get().showRestartAd) {
            showAd();
        }
    }
}

void CubeMgr::Clear() {
    for (const auto& ref : allCubeList_) {
        if (Cube* cube = ref.Get()) {
            engine::Destroy(cube->gameObject());
        }
    }
    allCubeList_.clear();
    cubeList_.clear();
    // A held cube is already in allCubeList_; this step is for a held bomb or magnet, which
    // LoadItem puts in no list.
    if (BaseItem* held = player()) {
        engine::Destroy(held->gameObject());
    }
    player_.Reset();
    DestroyLaunched();
    // The appearance tween dies with its item and would leave launches refused for good.
    bornTween_.Kill();
    isPlayingBornAnim = false;
}

// The hand decides the outcome. Asking for the power-up already held only replays its appearance,
// and any other request leaves a held power-up in place. A held cube is destroyed and replaced:
// with a cube in hand, a request for a bomb yields the bomb, while with a bomb in hand, a request
// for a cube changes nothing.
void CubeMgr::CreateCube(ItemType itemType, int number) {
    if (BaseItem* held = player()) {
        if (held->itemType == itemType && IsPowerUp(itemType)) {
            PlayBornAnim();
            return;
        }
        if (IsPowerUp(held->itemType)) {
            return;
        }
        if (auto* heldCube = dynamic_cast<Cube*>(held)) {
            RemoveCube(*heldCube);
        }
    }
    BaseItem* item = LoadItem(itemType);
    // Assigned before the null check, so a failed load leaves the hand empty and not pointing at
    // the removed cube.
    player_ = item;
    if (item == nullptr) {
        return;
    }
    // Read while the item still has its model's size. PlayBornAnim shrinks it to zero, so reading
    // the scale there would pick up a half-grown size on a replay.
    scale_ = item->transform().localScale();
    item->transform().SetLocalPosition(PlayTuning::kSpawnPosition);
    // Marks the cube as not yet part of the lane. The mark outlasts the launch, which is how
    // CubeInFlight finds a cube that has left the hand but not landed.
    item->SetIsControlling(true);
    if (auto* cube = dynamic_cast<Cube*>(item)) {
        cube->SetNumber(number == 0 ? GameCfg::GetCubeNumber() : number);
        if (RubberEffect* rubber = cube->rubberEffect()) {
            rubber->PlayRubber = false;
        }
    }
    PlayBornAnim();
    ShowGuideLine({0.0f, 0.0f, PlayTuning::kSpawnPosition.z});
}

void CubeMgr::PlayBornAnim() {
    BaseItem* held = player();
    if (held == nullptr) {
        return;
    }
    // On a replay the first tween may still be running, and two of them would drive the same
    // scale.
    bornTween_.Kill();
    // MoveX and ShotCube refuse to act until the tween completes and clears this.
    isPlayingBornAnim = true;
    held->SetKinematic(true);
    held->transform().SetLocalScale(engine::Vector3::zero());
    const engine::Ref<BaseItem> item(held);
    const engine::Vector3 scale = scale_;
    // The completion captures a weak handle and a copy of the scale, not this object, so a later
    // change of scale_ cannot alter the size this item ends at.
    bornTween_ = engine::Tween::Scale(held->transform(), scale, PlayTuning::kBornAnimDuration)
                     .OnComplete(BindAction(item, [item, scale] {
                         item->SetKinematic(false);
                         item->transform().SetLocalScale(scale);
                         isPlayingBornAnim = false;
                     }));
}

// Any kind other than Cube and Bomb is loaded as the magnet. The result is null when the model or
// its component is absent, and callers must check for that.
BaseItem* CubeMgr::LoadItem(ItemType itemType) {
    if (itemType == ItemType::Cube) {
        return LoadCube();
    }
    const bool bomb = itemType == ItemType::Bomb;
    engine::GameObject* object =
        engine::Prefabs::Instantiate(bomb ? "Bomb" : "magent", &transform());
    if (object == nullptr) {
        return nullptr;
    }
    object->transform().SetLocalEulerAngles(bomb ? engine::Vector3{-90.0f, 0.0f, 0.0f}
                                                 : engine::Vector3::zero());
    auto* item = object->GetComponent<BaseItem>();
    if (item == nullptr) {
        engine::Log::Error("CubeMgr: the model of the power-up carries no item body");
        // Falls through to the return below, where item is still null, so the caller does not
        // receive the destroyed object.
        engine::Destroy(*object);
    }
    return item;
}

// Each cube enters allCubeList_ here, even one meant for the hand. It enters cubeList_ only
// through AddCube, so the first list is the one to walk for clearing and the second for storing.
Cube* CubeMgr::LoadCube() {
    engine::GameObject* object = engine::Prefabs::Instantiate("Cube", &transform());
    if (object == nullptr) {
        return nullptr;
    }
    auto* cube = object->GetComponent<Cube>();
    if (cube == nullptr) {
        engine::Log::Error("CubeMgr: the Cube model carries no Cube body");
        engine::Destroy(*object);
        return nullptr;
    }
    object->transform().SetLocalEulerAngles(kLaidRotation);
    object->SetName(std::to_string(index));
    // Clear does not reset the counter, so the names printed in the game-over log do not start
    // over with each new game.
    ++index;
    allCubeList_.emplace_back(cube);
    return cube;
}

// Adding a listed cube again changes nothing, which keeps StoreField from writing it twice.
void CubeMgr::AddCube(Cube& cube) {
    if (std::find(cubeList_.begin(), cubeList_.end(), &cube) == cubeList_.end()) {
        cubeList_.emplace_back(&cube);
    }
}

// Leaves player_ alone; CreateCube, which removes the held cube this way, assigns the hand
// straight afterwards.
void CubeMgr::RemoveCube(Cube& cube) {
    std::erase(cubeList_, engine::Ref<Cube>(&cube));
    std::erase(allCubeList_, engine::Ref<Cube>(&cube));
    engine::Destroy(cube.gameObject());
}

void CubeMgr::MoveX(float distance) {
    BaseItem* held = player();
    if (held == nullptr || isPlayingBornAnim || IsUsingMagent) {
        return;
    }
    engine::Vector3 position = held->transform().localPosition();
    // The step is cut at the edge, not refused: with a limit of 2, a move of 1 from x = 1.5 ends
    // at 2. limitDistance must not be negative, as std::clamp needs its lower bound below or equal
    // to the upper.
    position.x = std::clamp(position.x + distance, -limitDistance, limitDistance);
    held->transform().SetLocalPosition(position);
    ShowGuideLine({position.x, 0.0f, held->transform().position().z});
}

void CubeMgr::ShotCube() {
    BaseItem* held = player();
    // The hook is optional; when unset it counts as not guiding.
    const auto& guiding = PlayHooks::Get().isGuiding;
    if (held == nullptr || gameData->IsGameOver() || IsCreatingCubeMatrix || isPlayingBornAnim ||
        IsUsingMagent || (guiding && guiding())) {
        return;
    }
    held->Move();
    CountShot(held->itemType);
    if (IsPowerUp(held->itemType)) {
        // Has to happen before the hand is emptied. A launched cube can still be found in
        // allCubeList_, but a power-up would be out of reach for saves and restarts.
        KeepLaunched(*held);
    }
    // A second call before the next CreateCube now stops at the null check, so one item is
    // launched and counted once.
    player_.Reset();
    HideGuideLine();
    EventManager::TriggerEvent(EventKey::ShowOperateTips, false);
    VibrateUtil::Vibrate3(PlayTuning::kShotVibrateMs, kDefaultStrength);
    if (!hasShowBnner) {
        const PlayHooks& hooks = PlayHooks::Get();
        if (hooks.setBannerVisible) {
            hooks.setBannerVisible(true);
        }
        // Set even when there is no hook, so the banner is asked for at the first launch or not at
        // all.
        hasShowBnner = true;
    }
}

// Cubes raise only their two shot counters. Power-ups also lose one from stock, which is why a
// save made before they go off has to give it back.
void CubeMgr::CountShot(ItemType kind) {
    GameData& data = *gameData;
    int count = 0;
    int total = 0;
    void (*playSound)() = &SoundMgr::PlayShotCube;
    switch (kind) {
        case ItemType::Cube:
            data.SetShotCubeCount(SaturatedAdd(data.ShotCubeCount(), 1));
            data.SetShotCubeTotalCount(SaturatedAdd(data.ShotCubeTotalCount(), 1));
            count = data.ShotCubeCount();
            total = data.ShotCubeTotalCount();
            break;
        case ItemType::Bomb:
            // The floor keeps a launch with an empty stock at 0 instead of going to -1.
            data.SetBombCount(std::max(data.BombCount() - 1, 0));
            data.SetShotBombCount(SaturatedAdd(data.ShotBombCount(), 1));
            data.SetShotBombTotalCount(SaturatedAdd(data.ShotBombTotalCount(), 1));
            data.SetHasUseBomb(true);
            // Read back after the increment, so the event includes this launch: after four earlier
            // bombs it reports 5.
            count = data.ShotBombCount();
            total = data.ShotBombTotalCount();
            playSound = &SoundMgr::PlayShotBomb;
            break;
        case ItemType::Magent:
            data.SetMagentCount(std::max(data.MagentCount() - 1, 0));
            data.SetShotMagentCount(SaturatedAdd(data.ShotMagentCount(), 1));
            data.SetShotMagentTotalCount(SaturatedAdd(data.ShotMagentTotalCount(), 1));
            data.SetHasUseMagent(true);
            count = data.ShotMagentCount();
            total = data.ShotMagentTotalCount();
            playSound = &SoundMgr::PlayShotMagent;
            break;
    }
    playSound();
    // The second value is the enum's position plus one, so reordering ItemType would change what
    // the event means.
    Report({"c_emission",
            static_cast<int>(kind) + 1,
            std::nullopt,
            {{"shoot_number", std::to_string(count)}, {"shoot_total", std::to_string(total)}}});
}

const Cube* CubeMgr::NearestFreeCube() const {
    // Starting at 0 leaves out cubes at or beyond the origin. With cubes at z = 1.5, -0.5 and -2
    // the one at -2 is returned; with none below 0 the result is null.
    float minZ = 0.0f;
    const Cube* nearest = nullptr;
    for (const auto& ref : allCubeList_) {
        const Cube* cube = ref.Get();
        if (cube == nullptr || cube->IsControlling()) {
            continue;
        }
        const float z = cube->transform().localPosition().z;
        if (z < minZ) {
            minZ = z;
            nearest = cube;
        }
    }
    return nearest;
}

// Only speed towards higher z counts. A cube sliding back towards the player does not delay the
// end of the game, while a merging cube does whatever its speed.
bool CubeMgr::AnyFreeCubeInMotion() const {
    return std::any_of(allCubeList_.begin(), allCubeList_.end(), [](const auto& ref) {
        const Cube* cube = ref.Get();
        return cube != nullptr && !cube->IsControlling() &&
               (cube->IsMerging() || cube->Velocity().z > PlayTuning::kGameOverMaxForwardSpeed);
    });
}

void CubeMgr::CheckIsGameOver() {
    if (gameData->IsGameOver() || IsUsingMagent) {
        return;
    }
    // Where the cubes lie first: most frames none is past the line, and then no cube's speed
    // matters.
    const Cube* nearest = NearestFreeCube();
    // A cube exactly on the line is not past it yet.
    if (nearest == nullptr || nearest->transform().localPosition().z >= PlayTuning::kGameOverZ ||
        AnyFreeCubeInMotion()) {
        return;
    }
    // Set before the window opens, so a check made from inside the hook returns at once.
    gameData->SetIsGameOver(true);
    if (const auto& open = PlayHooks::Get().openGameOverWindow) {
        open();
    }
    engine::Log::Info("name:" + nearest->gameObject().name() +
                      ", pos:" + VectorText(nearest->transform().localPosition()) +
                      ", velocity:" + VectorText(nearest->Velocity()));
}

void CubeMgr::WatchGameOver() {
    if (WatchedThisFrame()) {
        return;
    }
    // Noted before the check runs, so a request made during it is turned away as well.
    watchedFrame_ = engine::Time::frameCount();
    CheckIsGameOver();
}

bool CubeMgr::WatchedThisFrame() const {
    return watchedFrame_ == engine::Time::frameCount();
}

void CubeMgr::KeepLaunched(BaseItem& item) {
    // Drops the handles of items that are gone, so the list does not grow with every power-up
    // launched.
    std::erase_if(launchedItems_, [](const engine::Ref<BaseItem>& ref) { return !ref; });
    launchedItems_.emplace_back(&item);
}

void CubeMgr::DestroyLaunched() {
    // The member is emptied before the first destroy, so the loop walks its own copy and nothing
    // done to launchedItems_ meanwhile can disturb it.
    for (const auto& ref : std::exchange(launchedItems_, {})) {
        if (BaseItem* item = ref.Get()) {
            engine::Destroy(item->gameObject());
        }
    }
}

// Makes room for a continue by removing the cubes nearest the player, then hands out a new cube.
// Handles of cubes already gone are dropped on the way.
void CubeMgr::ClearTwoRowCube() {
    for (auto it = allCubeList_.rbegin(); it != allCubeList_.rend();) {
        Cube* cube = it->Get();
        if (cube != nullptr && cube->transform().position().z >= PlayTuning::kContinueClearZ) {
            ++it;
            continue;
        }
        if (cube != nullptr) {
            engine::Destroy(cube->gameObject());
            std::erase(cubeList_, *it);
        }
        // Erasing through a reverse iterator takes a conversion. In A, B, C with it at B,
        // std::next(it).base() points at B, erase returns the place of C, and reversing that gives
        // A, the next to visit. rend() is read afresh each round because erase invalidates the old
        // one.
        it = std::make_reverse_iterator(allCubeList_.erase(std::next(it).base()));
    }
    // Held power-ups are not in allCubeList_, so the loop above did not reach this one.
    if (BaseItem* held = player(); held != nullptr && IsPowerUp(held->itemType)) {
        engine::Destroy(held->gameObject());
    }
    player_.Reset();
    DestroyLaunched();
    gameData->SetIsGameOver(false);
    CreateCube(ItemType::Cube, 0);
}

ItemType CubeMgr::SaveCubeData() {
    return StoreField(MergesInFlight());
}

ItemType CubeMgr::StoreField(const std::vector<BaseItem::MergeInFlight>& merges) {
    // Until the stored game is on the lane, and while a formation drops, the record already
    // holds the field to keep.
    if (storedGamePending_ || IsCreatingCubeMatrix) {
        // Cube tells the caller that no launched power-up was put back, so no stock is owed.
        return ItemType::Cube;
    }
    std::vector<CubeMatrix>& stored = gameData->CubeMatrixData();
    stored.clear();
    // A pair a power-up is merging is stored as the cube it makes, as a contact merge is.
    const auto merging = [&merges](const Cube* cube) {
        return std::any_of(merges.begin(), merges.end(),
                           [cube](const BaseItem::MergeInFlight& merge) {
                               return merge.first == cube || merge.second == cube;
                           });
    };
    for (const auto& ref : cubeList_) {
        const Cube* cube = ref.Get();
        // The controlled cube belongs to the hand and is stored further down; storing it here too
        // would double it after a restore.
        if (cube == nullptr || cube->IsControlling() || merging(cube)) {
            continue;
        }
        stored.emplace_back(cube->Number(), cube->transform().localPosition(),
                            cube->transform().localEulerAngles());
    }
    for (const BaseItem::MergeInFlight& merge : merges) {
        stored.push_back(merge.merged);
    }
    const BaseItem* held = player();
    if (held == nullptr) {
        // Reached only with an empty hand, so the order is held item, then flying cube, then
        // flying power-up. A cube of 8 in flight is stored as a hand holding 8.
        held = CubeInFlight();
    }
    const BaseItem* powerUp = held == nullptr ? PowerUpInFlight() : nullptr;
    if (powerUp != nullptr) {
        held = powerUp;
    }
    gameData->SetPlayerItemType(held != nullptr ? held->itemType : ItemType::Cube);
    const auto* heldCube = dynamic_cast<const Cube*>(held);
    // 0 stands for a power-up or an empty hand, and CreateCube draws a number when it gets 0 for a
    // cube.
    gameData->SetPlayerNumber(heldCube != nullptr ? heldCube->Number() : 0);
    // A power-up still in the hand also yields Cube: its stock is taken only at launch, so
    // returning it here would add one too many.
    return powerUp != nullptr ? powerUp->itemType : ItemType::Cube;
}

std::vector<BaseItem::MergeInFlight> CubeMgr::MergesInFlight() const {
    std::vector<BaseItem::MergeInFlight> merges;
    // The same condition as in StoreField. Otherwise a save that keeps the old record would still
    // score merges whose cubes it does not store.
    if (storedGamePending_ || IsCreatingCubeMatrix) {
        return merges;
    }
    for (const auto& ref : launchedItems_) {
        if (const BaseItem* item = ref.Get()) {
            const std::vector<BaseItem::MergeInFlight> pulled = item->MergesInFlight();
            merges.insert(merges.end(), pulled.begin(), pulled.end());
        }
    }
    return merges;
}

// A cube launched but not yet landed: no longer in the hand, not yet on the lane.
const Cube* CubeMgr::CubeInFlight() const {
    for (const auto& ref : allCubeList_) {
        const Cube* cube = ref.Get();
        // A cube still in the hand matches as well, so StoreField asks only when the hand is
        // empty.
        if (cube != nullptr && cube->IsControlling()) {
            return cube;
        }
    }
    return nullptr;
}

// A bomb or magnet launched but not yet gone off: stored back in the hand, with its stock.
const BaseItem* CubeMgr::PowerUpInFlight() const {
    for (const auto& ref : launchedItems_) {
        const BaseItem* item = ref.Get();
        // launchedItems_ also holds magnets at work. Those are spent, and putting them back would
        // give the player their effect twice.
        if (item != nullptr && !item->IsSpent()) {
            return item;
        }
    }
    return nullptr;
}

int CubeMgr::SaveCubeNumberTwainCount(int maxNumber) const {
    // The pairs of equal numbers, each cube in one pair at most: per number, count / 2.
    std::vector<int> numbers;
    numbers.reserve(allCubeList_.size());
    for (const auto& ref : allCubeList_) {
        const Cube* cube = ref.Get();
        if (cube != nullptr && !cube->IsControlling() && cube->Number() <= maxNumber) {
            numbers.push_back(cube->Number());
        }
    }
    std::sort(numbers.begin(), numbers.end());
    int pairs = 0;
    // Sorting puts equal numbers side by side. For 2, 2, 2, 4, 4 the first two 2s pair, the third
    // is stepped over, and the 4s pair, giving 2. Writing i + 1 < size avoids the wrap that size -
    // 1 has on an empty list.
    for (size_t i = 0; i + 1 < numbers.size();) {
        if (numbers[i] == numbers[i + 1]) {
            ++pairs;
            i += 2;
        } else {
            ++i;
        }
    }
    return pairs;
}

void CubeMgr::WakeUpCube() {
    for (const auto& ref : allCubeList_) {
        Cube* cube = ref.Get();
        if (cube == nullptr || cube->IsControlling()) {
            continue;
        }
        cube->SetIsWakeUp(true);
        if (engine::Rigidbody* body = cube->Rigidbody()) {
            body->WakeUp();
        }
    }
}

// The cube in the hand or in flight is left out, so freezing the lane does not stop a launch.
void CubeMgr::SetCubeMatrixKinematic(bool isKinematic) {
    for (const auto& ref : allCubeList_) {
        const Cube* cube = ref.Get();
        if (cube != nullptr && !cube->IsControlling()) {
            cube->SetKinematic(isKinematic);
        }
    }
}

// The new game is what a save stores from now on, even while its formation still drops: the
// whole formation as it will lie, and a cube to be drawn for the hand.
void CubeMgr::StoreFormation(const CubeMatrixLayers& layers) {
    // Restart may come before Init has restored anything; the waiting game is given up, and later
    // saves must not protect it.
    storedGamePending_ = false;
    std::vector<CubeMatrix>& stored = gameData->CubeMatrixData();
    stored.clear();
    for (const auto& layer : layers) {
        for (const CubeMatrix& record : layer.second) {
            // Stores the resting place, not the raised point LayFormationCube starts from, so a
            // restore in mid-drop puts the cube where it was heading.
            stored.emplace_back(record.num, record.pos, kLaidRotation);
        }
    }
    gameData->SetPlayerItemType(ItemType::Cube);
    gameData->SetPlayerNumber(0);
}

// When Restart stops this part-way, FinishFormation does not run and the flags stay set; the
// formation started next sets them again and clears them at its end.
engine::Coroutine CubeMgr::CreateCubeMatrix(CubeMatrixLayers layers) {
    IsCreatingCubeMatrix = true;
    IsFirstShotCube = true;
    IsInit = true;
    RubberEffect::isStart = false;
    for (const auto& layer : layers) {
        for (const CubeMatrix& record : layer.second) {
            LayFormationCube(record);
            co_await engine::WaitForSeconds{PlayTuning::kFormationStepWait};
        }
        // Comes on top of the wait after the layer's last cube, so a layer of three cubes takes
        // four waits.
        co_await engine::WaitForSeconds{PlayTuning::kFormationStepWait};
    }
    FinishFormation();
}

void CubeMgr::LayFormationCube(const CubeMatrix& record) {
    Cube* cube = LoadCube();
    if (cube == nullptr) {
        // The formation goes on without this cube.
        return;
    }
    cube->transform().SetLocalPosition(
        record.pos + engine::Vector3{0.0f, PlayTuning::kFormationDropHeight, 0.0f});
    cube->SetNumber(record.num);
    // Keeps physics from pulling the cube down while Jump moves it to its place.
    cube->SetKinematic(true);
    cube->Jump(record.pos, PlayTuning::kFormationJumpDuration, PlayTuning::kFormationJumpCount);
    AddCube(*cube);
}

void CubeMgr::FinishFormation() {
    RubberEffect::isStart = true;
    // From here on a save reads the lane again instead of keeping the record StoreFormation wrote.
    IsCreatingCubeMatrix = false;
    IsInit = false;
    CreateCube(ItemType::Cube, 0);
    gameData->SetCubeNumber(0);
    EventManager::TriggerEvent(EventKey::ShowOperateTips, true);
}

void CubeMgr::ShowGuideLine(engine::Vector3 worldPos) const {
    if (engine::GameObject* line = guideLine()) {
        line->SetActive(true);
        line->transform().SetPosition(worldPos);
    }
}

void CubeMgr::HideGuideLine() const {
    if (engine::GameObject* line = guideLine()) {
        line->SetActive(false);
    }
}

// Resuming arrives here with false and writes nothing.
void CubeMgr::OnApplicationPause(bool paused) {
    if (paused) {
        SaveAndWrite();
    }
}

void CubeMgr::OnApplicationQuit() {
    SaveAndWrite();
}

void CubeMgr::SaveAndWrite() {
    // The stock was taken at launch; a power-up stored back in the hand takes its stock with it,
    // so the next start launches it once and pays once.
    // Merges begun but not yet scored are stored as scored, with the cubes they make.
    const std::vector<BaseItem::MergeInFlight> merges = MergesInFlight();
    const ItemType unspent = StoreField(merges);
    std::vector<int> mergesToCome;
    for (const BaseItem::MergeInFlight& merge : merges) {
        // A merge that makes an 8 puts an 8 on the stored lane and an 8 in this list.
        mergesToCome.push_back(merge.merged.num);
    }
    gameData->SaveWithOneMoreInStock(unspent, mergesToCome);
}

}  // namespace Vyx
