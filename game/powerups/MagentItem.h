#pragma once

#include <cstddef>
#include <vector>

#include "engine/Coroutine.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"
#include "game/play/BaseItem.h"

namespace Vyx {

class Cube;

/// The magnet on the lane. Launched, it rises over the lane, pulls every pair of equal cubes of
/// 128 or less to a point below it and merges each pair there, then hands out the next cube and
/// destroys itself. It owns the field's `IsUsingMagent` flag from launch to its end, and gives
/// it up (with its links and the cubes it holds) if it is destroyed before.
class MagentItem : public BaseItem {
public:
    /// Cubes above this number are never pulled.
    static constexpr int kMaxPullNumber = 128;
    static constexpr engine::Vector3 kHoverPosition{0.0f, 6.0f, 3.0f};
    static constexpr engine::Vector3 kHoverRotation{90.0f, 0.0f, 0.0f};
    static constexpr float kRiseSeconds = 0.3f;
    static constexpr engine::Vector3 kMergePosition{0.0f, 4.5f, 3.0f};
    /// Pause after the last pair before the next cube is handed out.
    static constexpr float kEndWait = 0.5f;
    static constexpr float kPushSpeed = 3.0f;
    /// Links kept in the scene-object pool.
    static constexpr int kLinkPoolCap = 2;

    /// One chosen pair: `first` is pulled away, `second` survives with double the number.
    struct CubePair {
        engine::Ref<Cube> first;
        engine::Ref<Cube> second;
    };

    MagentItem() : BaseItem(ItemType::Magent) {}

    /// Seconds a pulled cube takes to reach the merge point, and the pause between pairs.
    float duration = 0.2f;
    std::vector<CubePair> magentData;

    void Move() override;
    /// 3 units/s to the left, to the right or forward, drawn evenly.
    static engine::Vector3 RandomVelocity();
    /// Pairs of equal cubes of kMaxPullNumber or less, from the end of the list backwards;
    /// each cube in one pair at most. Empty handles and cubes still in flight take no part.
    static std::vector<CubePair> ChoosePairs(const std::vector<engine::Ref<Cube>>& cubes);

    bool IsWorking() const { return working_; }
    /// From the moment it has chosen its pairs (at the top of its rise).
    bool IsSpent() const override { return pulling_; }
    /// The pairs being pulled: each is stored as the cube it makes at the merge point.
    std::vector<MergeInFlight> MergesInFlight() const override;

protected:
    void OnDestroy() override;

private:
    enum class PairState { Waiting, Pulling, Done };
    struct PairWork {
        engine::Ref<engine::GameObject> firstLink;
        engine::Ref<engine::GameObject> secondLink;
        PairState state = PairState::Waiting;
        bool firstArrived = false;
    };

    engine::Coroutine Launch();
    engine::Coroutine Merge();
    void DrawLinks();
    bool PullPair(std::size_t index);
    void FirstArrived(std::size_t index);
    void SecondArrived(std::size_t index);
    void Finish();
    void ReleaseCube(const engine::Ref<Cube>& ref) const;
    engine::GameObject* TakeLink(Cube* cube) const;
    static void ReturnLink(engine::Ref<engine::GameObject>& link);

    std::vector<PairWork> work_;
    bool working_ = false;
    bool pulling_ = false;
};

}  // namespace Vyx
