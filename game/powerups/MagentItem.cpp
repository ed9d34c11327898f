#include "game/powerups/MagentItem.h"

#include <bit>
#include <string>

#include "data/GameData.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/physics/BoxCollider.h"
#include "framework/BoundAction.h"
#include "framework/GameObjectPool.h"
#include "game/fx/FxMgr.h"
#include "game/fx/MagentChain.h"
#include "game/fx/SoundMgr.h"
#include "game/play/Cube.h"
#include "game/play/CubeMgr.h"
#include "game/play/PlayHooks.h"
#include "game/powerups/MagentChainFollow.h"

namespace Vyx {
namespace {

// The "create_cube" record of a merge, as a contact merge sends it.
void ReportMerge(int newNumber, const GameData& data) {
    const auto& statics = PlayHooks::Get().statics;
    if (!statics) {
        return;
    }
    statics({"create_cube",
             static_cast<int>(std::bit_width(static_cast<unsigned>(newNumber))) - 1,
             data.Score() / 1000,
             {{"create_numner", std::to_string(data.MergeCubeCount())},
              {"create_total", std::to_string(data.MergeCubeTotalCount())}}});
}

// A pulled cube flies through the field: a kinematic body pushed into cubes (the survivor of the
// previous pair still falls from the merge point) would fling them out of the lane.
void Lift(Cube& cube) {
    cube.SetKinematic(true);
    if (engine::BoxCollider* collider = cube.m_Collider()) {
        collider->SetEnabled(false);
    }
}

void Drop(Cube& cube) {
    if (engine::BoxCollider* collider = cube.m_Collider()) {
        collider->SetEnabled(true);
    }
    cube.SetKinematic(false);
}

bool CanBePulled(const Cube* cube) {
    return cube != nullptr && !cube->IsControlling() &&
           cube->Number() <= MagentItem::kMaxPullNumber;
}

}  // namespace

std::vector<MagentItem::CubePair> MagentItem::ChoosePairs(
    const std::vector<engine::Ref<Cube>>& cubes) {
    std::vector<engine::Ref<Cube>> left;
    for (const auto& ref : cubes) {
        if (CanBePulled(ref.Get())) {
            left.push_back(ref);
        }
    }
    std::vector<CubePair> pairs;
    while (left.size() >= 2) {
        const engine::Ref<Cube> taken = left.back();
        left.pop_back();
        for (auto it = left.rbegin(); it != left.rend(); ++it) {
            if ((*it)->Number() == taken->Number()) {
                pairs.push_back({taken, *it});
                left.erase(std::next(it).base());
                break;
            }
        }
    }
    return pairs;
}

engine::Vector3 MagentItem::RandomVelocity() {
    switch (engine::Random::Range(0, 3)) {
        case 0:
            return engine::Vector3::left() * kPushSpeed;
        case 1:
            return engine::Vector3::right() * kPushSpeed;
        default:
            return engine::Vector3::forward() * kPushSpeed;
    }
}

void MagentItem::Move() {
    CubeMgr::IsUsingMagent = true;
    working_ = true;
    // Flown by tweens only: a falling or bumped magnet would leave the merge point.
    SetVelocity(engine::Vector3::zero());
    SetKinematic(true);
    SetTrailVisible(false);
    StartCoroutine(Launch());
}

engine::Coroutine MagentItem::Launch() {
    engine::Tween::LocalRotate(transform(), kHoverRotation, kRiseSeconds);
    co_await engine::Tween::Move(transform(), kHoverPosition, kRiseSeconds);
    SetTrailVisible(false);
    pulling_ = true;
    if (const CubeMgr* field = CubeMgr::Instance()) {
        magentData = ChoosePairs(field->allCubeList());
    }
    work_.assign(magentData.size(), PairWork{});
    co_await Merge();
}

engine::Coroutine MagentItem::Merge() {
    SoundMgr::PlayMagent();
    DrawLinks();
    for (std::size_t i = 0; i < magentData.size(); ++i) {
        if (PullPair(i)) {
            co_await engine::WaitForSeconds{duration};
        }
    }
    co_await engine::WaitForSeconds{kEndWait};
    Finish();
}

void MagentItem::DrawLinks() {
    for (std::size_t i = 0; i < magentData.size(); ++i) {
        work_[i].firstLink = TakeLink(magentData[i].first.Get());
        work_[i].secondLink = TakeLink(magentData[i].second.Get());
    }
}

engine::GameObject* MagentItem::TakeLink(Cube* cube) const {
    if (cube == nullptr) {
        return nullptr;
    }
    engine::GameObject* link = FxMgr::PlayMagentChain(transform().position(), &cube->gameObject());
    if (link != nullptr) {
        MagentChainFollow::Attach(*link);
    }
    return link;
}

void MagentItem::ReturnLink(engine::Ref<engine::GameObject>& link) {
    if (engine::GameObject* object = link.Get()) {
        if (auto* chain = object->GetComponent<MagentChain>()) {
            chain->target.Reset();
        }
        GameObjectPool::Instance().Add(*object, kLinkPoolCap);
    }
    link.Reset();
}

// A cube removed since the pairs were chosen (a restart or continue) takes its partner out of
// the merge: nothing is pulled and nothing is scored.
bool MagentItem::PullPair(std::size_t index) {
    const CubePair& pair = magentData[index];
    PairWork& work = work_[index];
    Cube* first = pair.first.Get();
    Cube* second = pair.second.Get();
    if (first == nullptr || second == nullptr) {
        ReturnLink(work.firstLink);
        ReturnLink(work.secondLink);
        work.state = PairState::Done;
        return false;
    }
    work.state = PairState::Pulling;
    Lift(*first);
    Lift(*second);
    const engine::Ref<MagentItem> self(this);
    engine::Tween::Move(first->transform(), kMergePosition, duration)
        .OnComplete(BindAction(self, [this, index] { FirstArrived(index); }));
    engine::Tween::Move(second->transform(), kMergePosition, duration)
        .OnComplete(BindAction(self, [this, index] { SecondArrived(index); }));
    return true;
}

std::vector<BaseItem::MergeInFlight> MagentItem::MergesInFlight() const {
    std::vector<MergeInFlight> merges;
    for (std::size_t i = 0; i < work_.size(); ++i) {
        const PairWork& work = work_[i];
        const Cube* first = work.firstArrived ? nullptr : magentData[i].first.Get();
        const Cube* survivor = magentData[i].second.Get();
        // A pair that lost a cube scores nothing; its remaining cube is stored as it is.
        if (work.state != PairState::Pulling || survivor == nullptr ||
            (first == nullptr && !work.firstArrived)) {
            continue;
        }
        merges.push_back({first, survivor,
                          CubeMatrix(survivor->Number() * 2, kMergePosition,
                                     survivor->transform().localEulerAngles())});
    }
    return merges;
}

void MagentItem::FirstArrived(std::size_t index) {
    PairWork& work = work_[index];
    ReturnLink(work.firstLink);
    Cube* first = magentData[index].first.Get();
    if (first == nullptr) {
        return;
    }
    // Without its survivor the pulled cube stays on the field as it is.
    if (!magentData[index].second) {
        ReturnLink(work.secondLink);
        work.state = PairState::Done;
        Drop(*first);
        return;
    }
    work.firstArrived = true;
    if (CubeMgr* field = CubeMgr::Instance()) {
        field->RemoveCube(*first);
    } else {
        engine::Destroy(first->gameObject());
    }
}

void MagentItem::SecondArrived(std::size_t index) {
    PairWork& work = work_[index];
    ReturnLink(work.firstLink);
    ReturnLink(work.secondLink);
    work.state = PairState::Done;
    Cube* survivor = magentData[index].second.Get();
    if (survivor == nullptr) {
        return;
    }
    Drop(*survivor);
    if (!work.firstArrived) {
        return;
    }
    const int newNumber = survivor->Number() * 2;
    gameData->SetScore(SaturatedAdd(gameData->Score(), newNumber));
    survivor->SetNumber(newNumber);
    survivor->SetVelocity(survivor->Velocity() + RandomVelocity());
    FxMgr::PlayMerge(survivor->transform().position());
    gameData->SetMergeCubeCount(SaturatedAdd(gameData->MergeCubeCount(), 1));
    gameData->SetMergeCubeTotalCount(SaturatedAdd(gameData->MergeCubeTotalCount(), 1));
    ReportMerge(newNumber, *gameData);
}

void MagentItem::Finish() {
    // Links to cubes that vanished mid-pull were never handed back by an arrival.
    for (PairWork& work : work_) {
        ReturnLink(work.firstLink);
        ReturnLink(work.secondLink);
    }
    magentData.clear();
    work_.clear();
    working_ = false;
    CubeMgr::IsUsingMagent = false;
    if (CubeMgr* field = CubeMgr::Instance()) {
        // Pairs that formed while contacts could not merge get their chance now.
        field->WakeUpCube();
        field->CreateCube(ItemType::Cube, 0);
    }
    engine::Destroy(gameObject());
}

void MagentItem::ReleaseCube(const engine::Ref<Cube>& ref) const {
    if (Cube* cube = ref.Get()) {
        engine::Tween::KillAll(cube->gameObject());
        Drop(*cube);
    }
}

// Destroyed at work (a restart or continue clears it): the field must not stay locked, no cube
// may hang in the air and no link may stay drawn.
void MagentItem::OnDestroy() {
    BaseItem::OnDestroy();
    if (!working_) {
        return;
    }
    working_ = false;
    CubeMgr::IsUsingMagent = false;
    for (std::size_t i = 0; i < work_.size(); ++i) {
        PairWork& work = work_[i];
        for (engine::Ref<engine::GameObject>* link : {&work.firstLink, &work.secondLink}) {
            if (engine::GameObject* object = link->Get()) {
                engine::Destroy(*object);
            }
        }
        if (work.state == PairState::Pulling) {
            ReleaseCube(magentData[i].first);
            ReleaseCube(magentData[i].second);
        }
    }
}

}  // namespace Vyx
