#pragma once

#include <cstdint>
#include <vector>

#include "data/CubeMatrix.h"
#include "data/ItemType.h"
#include "engine/Coroutine.h"
#include "engine/Ref.h"
#include "engine/Tween.h"
#include "engine/Vector3.h"
#include "framework/SceneSingleton.h"
#include "game/play/BaseItem.h"
#include "game/play/GameCfg.h"
#include "game/play/PlayTuning.h"

namespace engine {
class GameObject;
}

namespace Vyx {

class Cube;
class GameData;

/// The cube field: hands out the held item, launches it, keeps the lying cubes, lays out the
/// opening formation, decides the end of a game and copies the field into the game data.
/// Lists hold weak handles: a cube may be destroyed by a blast or a restart at any time.
class CubeMgr : public SceneSingleton<CubeMgr> {
public:
    /// A formation is being laid out: no launch, no saving, cube contacts ignored.
    static inline bool IsCreatingCubeMatrix = false;
    /// The formation stays frozen until the first launched cube or bomb touches a cube.
    static inline bool IsFirstShotCube = false;
    static inline bool IsUsingMagent = false;
    /// Number changes raise no milestone windows.
    static inline bool IsInit = false;
    static inline bool isPlayingBornAnim = false;
    /// All flags back to a fresh start of the app, for tests.
    static void ResetFlags();

    void Init();
    void Restart(int matrixType);
    void Clear();
    void CreateCube(ItemType itemType, int number);
    void PlayBornAnim();
    BaseItem* LoadItem(ItemType itemType);
    Cube* LoadCube();
    void AddCube(Cube& cube);
    void RemoveCube(Cube& cube);
    void MoveX(float distance);
    void ShotCube();
    void CheckIsGameOver();
    /// The resting cubes' watch: the lane is checked once a frame, for whichever cube asks
    /// first; later cubes of that frame would find the same lane.
    void WatchGameOver();
    /// Whether the lane was already checked this frame: later cubes need not ask.
    bool WatchedThisFrame() const;
    void ClearTwoRowCube();
    /// Stores the field and the hand into the record. Returns the kind of a launched power-up
    /// not yet gone off that it stored back in the hand (its stock is to be stored with it),
    /// Cube when there is none.
    ItemType SaveCubeData();
    int SaveCubeNumberTwainCount(int maxNumber) const;
    void WakeUpCube();
    void SetCubeMatrixKinematic(bool isKinematic);

    BaseItem* player() const { return player_.Get(); }
    const std::vector<engine::Ref<Cube>>& cubeList() const { return cubeList_; }
    const std::vector<engine::Ref<Cube>>& allCubeList() const { return allCubeList_; }
    void SetGuideLine(engine::GameObject& guideLine);
    engine::GameObject* guideLine() const { return guideLine_.Get(); }

    float limitDistance = PlayTuning::kLimitDistance;

protected:
    void OnAwake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    engine::Coroutine CreateCubeMatrix(CubeMatrixLayers layers);
    void StoreFormation(const CubeMatrixLayers& layers);
    void LayFormationCube(const CubeMatrix& record);
    void FinishFormation();
    void RestoreField();
    void CountShot(ItemType kind);
    void ShowGuideLine(engine::Vector3 worldPos) const;
    void HideGuideLine() const;
    void SaveAndWrite();
    const Cube* CubeInFlight() const;
    const BaseItem* PowerUpInFlight() const;
    std::vector<BaseItem::MergeInFlight> MergesInFlight() const;
    /// SaveCubeData with the merges in flight already gathered.
    ItemType StoreField(const std::vector<BaseItem::MergeInFlight>& merges);
    bool StoredGameUnderWay() const;
    /// The cube not in the player's hands that lies nearest the player, behind the origin; or null.
    const Cube* NearestFreeCube() const;
    /// A cube not in the player's hands still merges or rolls forward: the lane has not settled.
    bool AnyFreeCubeInMotion() const;
    void KeepLaunched(BaseItem& item);
    void DestroyLaunched();

    GameData* gameData = nullptr;
    std::vector<engine::Ref<Cube>> cubeList_;
    std::vector<engine::Ref<Cube>> allCubeList_;
    engine::Ref<BaseItem> player_;
    // Bombs in flight and magnets at work: a restart or a continue must not let them act on
    // the next game.
    std::vector<engine::Ref<BaseItem>> launchedItems_;
    engine::Vector3 scale_ = engine::Vector3::one();
    engine::Ref<engine::GameObject> guideLine_;
    engine::CoroutineHandle formation_;
    engine::Tween bornTween_;
    int index = 0;
    std::int64_t watchedFrame_ = 0;
    bool hasShowBnner = false;
    // A stored game waits for Init to put it on the lane; a save before that keeps it.
    bool storedGamePending_ = false;
};

}  // namespace Vyx
