#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Quaternion.h"
#include "engine/Vector3.h"
#include "game/play/BaseItem.h"
#include "game/play/PlayTuning.h"

namespace engine {
class GameObject;
struct Collision;
struct Material;
class Transform;
}  // namespace engine

namespace Vyx {

class RubberEffect;

/// A numbered cube on the lane: shows its number's material, lands at its first contact, merges
/// with an equal cube and keeps asking the field whether the game is lost once it lies still.
class Cube final : public BaseItem {
public:
    Cube() : BaseItem(ItemType::Cube) {}

    int Number() const { return number; }
    /// Raises the game's largest number, updates the material and checks the milestones.
    void SetNumber(int value);

    bool isWakeUp() const { return isWakeUp_; }
    /// A wake-up also makes a still cube look again for an equal one touching it.
    void SetIsWakeUp(bool value);
    bool StartCheckGameOver() const { return startCheckGameOver; }
    int MergeCount() const { return mergeCount; }
    RubberEffect* rubberEffect() const { return rubberEffect_.Get(); }

    void CheckCollision(const engine::Collision& collision);
    void Merge(Cube& target);
    /// A cube of the target's number near the target, if the difficulty's chance allows a search.
    bool GetSameNumberCubePos(const Cube& target, engine::Vector3& pos) const;
    /// Makes the cubes around the target test their contacts again.
    void WakeUpAroundCube(const engine::Transform& target) const;
    void UpdateMaterial();
    void CheckAchievement() const;
    bool IsBombOrMagentGuide() const;
    void Jump(engine::Vector3 targetPos, float duration, int count) override;
    void DOJump(engine::Vector3 targetPos, engine::Vector3 reboundPos, float duration, int count);

    static std::shared_ptr<const engine::Material> GetCubeMaterial(int cubeNumber);
    static std::string CubeNumber2Name(int cubeNumber);

    /// Seconds within which successive merges count as a chain.
    float mergeInteval = PlayTuning::kMergeInterval;

protected:
    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    /// OnCollisionStay only acts on a cube just woken or re-testing: keep the two in step.
    bool WantsCollisionStay() const override { return isWakeUp_ || retestingContacts_; }
    void OnCollisionExit(const engine::Collision& collision) override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    void Land();
    /// Merges with the target when both may: equal numbers, neither merging nor controlled.
    void TryMerge(Cube& target);
    /// An equal cube touching this still one merges with it, contact event or not: a contact
    /// skipped while one of the two merged, or a pair left a hair apart, never comes again.
    void MergeRestingContact();
    bool CanMergeAtRest() const;
    /// The object's cube when it is live and shows this cube's number.
    Cube* EqualCubeOf(engine::GameObject& object) const;
    Cube& ChooseSurvivor(Cube& target);
    void MergeInto(Cube& survivor, Cube& loser, int newNumber);
    void CountMergeChain(Cube& survivor, const Cube& loser) const;
    void Leap(engine::Vector3 partnerPos);
    void Hop();
    void Settle();
    void ReportMerge(int newNumber) const;

    int number = 0;
    bool startCheckGameOver = false;
    float lastMergeTime = 0.0f;
    int mergeCount = 0;
    bool isWakeUp_ = false;
    /// Set while the contacts of the step after a wake-up are delivered: every persisting
    /// contact of that step is tested, not only the first one (often the floor).
    bool retestingContacts_ = false;
    /// Where this cube last looked for a resting contact; looking again needs a move or a turn.
    bool restChecked_ = false;
    engine::Vector3 restCheckedPos_;
    engine::Quaternion restCheckedRot_;
    /// A pose seen since that is too close to it to look again.
    engine::Vector3 restQuietPos_;
    engine::Quaternion restQuietRot_;
    /// Transform::worldChangeCount when this cube was last found at that pose.
    std::uint64_t restQuietMark_ = 0;
    engine::Ref<RubberEffect> rubberEffect_;
};

}  // namespace Vyx
