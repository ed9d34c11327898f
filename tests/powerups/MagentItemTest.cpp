/*
 * Drives the magnet through its whole run: launch, rise to the hover point, choice of equal pairs,
 * pulling each pair together in turn, and the hand-out of the next cube. Tests lay cubes out,
 * launch with LaunchedMagnet and then step time to moments inside that run, so the durations
 * passed to Seconds are tied to the magnet's own timing. CubeMgr::IsUsingMagent is the shared flag
 * that has to be true during the run and false after it, however the run ends. The remaining tests
 * cover the chain links and the random push velocity.
 */
#include "game/powerups/MagentItem.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "PowerUpFixture.h"
#include "engine/Quaternion.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "framework/GameObjectPool.h"
#include "game/fx/FxMgr.h"
#include "game/fx/MagentChain.h"
#include "game/play/PlayTuning.h"
#include "game/powerups/MagentChainFollow.h"

namespace {

using engine::Vector3;
using Vyx::Cube;
using Vyx::CubeMgr;
using Vyx::ItemType;
using Vyx::MagentItem;

class MagentItemTest : public poweruptest::PowerUpFixture {
protected:
    MagentItem& LaunchedMagnet() {
        // Stock is set first because the launch spends one magnet. The returned reference is only
        // good while the magnet lives; a test that runs past the end of the pull keeps an
        // engine::Ref to ask whether it is gone.
        data->SetMagentCount(1);
        auto& magnet = Held<MagentItem>(ItemType::Magent);
        field->ShotCube();
        return magnet;
    }

    // Sorting lets tests compare the numbers on the field without depending on the order of the
    // cube list.
    std::vector<int> SortedNumbers() const {
        std::vector<int> numbers = LiveNumbers();
        std::sort(numbers.begin(), numbers.end());
        return numbers;
    }
};

// The fours merge into an 8 and two of the eights into a 16, which with the spare 8 gives {8, 8,
// 16}. The spare is the first eight laid: pairs are built from the later cubes, so the odd one out
// is the oldest.
TEST_F(MagentItemTest, ThreeEightsAndTwoFoursMakeTwoPairsAndLeaveOneEight) {
    // Equal cubes lie apart, so none merge by contact before the magnet comes.
    const engine::Ref<Cube> spare(&LyingCube(8, {-1.5f, 1.0f, 0.0f}));
    LyingCube(8, {0.0f, 1.0f, 0.0f});
    LyingCube(8, {1.5f, 1.0f, 0.0f});
    LyingCube(4, {-1.5f, 1.0f, 2.0f});
    LyingCube(4, {1.5f, 1.0f, 2.0f});
    data->SetScore(100);
    MagentItem& magnet = LaunchedMagnet();
    const engine::Ref<MagentItem> alive(&magnet);
    EXPECT_TRUE(CubeMgr::IsUsingMagent);

    // At 0.35 s the rise is over and the pairs are chosen, but none has merged yet, so magentData
    // can still be inspected.
    Seconds(0.35f);
    EXPECT_EQ(magnet.transform().position(), MagentItem::kHoverPosition);
    EXPECT_LT(engine::Quaternion::Angle(magnet.transform().localRotation(),
                                        engine::Quaternion::Euler(MagentItem::kHoverRotation)),
              0.1f);
    EXPECT_EQ(magnet.Velocity(), Vector3::zero());
    ASSERT_EQ(magnet.magentData.size(), 2u);
    // Pairs are worked in ascending order of number, so the fours come before the eights.
    EXPECT_EQ(magnet.magentData[0].first->Number(), 4);
    EXPECT_EQ(magnet.magentData[1].first->Number(), 8);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Sound/Magent"), 1);
    EXPECT_EQ(field->player(), nullptr);

    Seconds(1.0f);
    EXPECT_FALSE(CubeMgr::IsUsingMagent);
    EXPECT_EQ(SortedNumbers(), (std::vector<int>{8, 8, 16}));
    ASSERT_TRUE(spare);
    EXPECT_EQ(spare->Number(), 8);
    EXPECT_LT(Vector3::Distance(spare->transform().localPosition(), {-1.5f, 1.0f, 0.0f}), 0.05f);
    // Each merge scores the number it makes: 100 + 8 + 16 = 124.
    EXPECT_EQ(data->Score(), 124);
    EXPECT_EQ(data->MergeCubeCount(), 2);
    EXPECT_EQ(Count("create_cube"), 2);
    // The eights merge last, so the latest event describes the 16 and not the 8 made from the
    // fours.
    const Vyx::PlayStatics* merge = LastStatics("create_cube");
    ASSERT_NE(merge, nullptr);
    EXPECT_EQ(merge->ebk1, 4);  // log2 of the 16
    EXPECT_FALSE(alive) << "the magnet is gone";
    EXPECT_NE(dynamic_cast<Cube*>(field->player()), nullptr);
    EXPECT_LE(Vyx::GameObjectPool::Instance().CountOf(Vyx::FxMgr::MAGENT_CHAIN), 2u);
    EXPECT_EQ(engine::GameObject::Find(Vyx::FxMgr::MAGENT_CHAIN), nullptr) << "a link left drawn";
}

TEST_F(MagentItemTest, SurvivorDropsFromTheMergePointWithAPushAndNoLeap) {
    // The last cube of the field is pulled onto the earlier one, which survives.
    const engine::Ref<Cube> survivor(&LyingCube(32, {-1.5f, 1.0f, 1.0f}));
    LyingCube(32, {1.5f, 1.0f, 1.0f});
    LaunchedMagnet();
    Seconds(0.35f);
    // A chosen cube is kinematic while it waits, so physics cannot move it before its pull.
    EXPECT_TRUE(survivor->Rigidbody()->isKinematic());
    Seconds(0.2f);

    ASSERT_TRUE(survivor);
    EXPECT_EQ(survivor->Number(), 64);
    // The cube lay at a height of 1, so anything above 4 shows that the survivor was carried up to
    // the merge point and has only begun to fall.
    EXPECT_GT(survivor->transform().position().y, 4.0f) << "it drops from the merge point";
    EXPECT_FALSE(survivor->Rigidbody()->isKinematic());
    // Two frames of falling since the push; no leap upwards.
    const Vector3 velocity = survivor->Velocity();
    EXPECT_LT(velocity.y, 0.0f);
    // Gravity changes only y, so the horizontal part still has the length of the push two frames
    // later.
    const Vector3 flat{velocity.x, 0.0f, velocity.z};
    EXPECT_NEAR(flat.magnitude(), MagentItem::kPushSpeed, 0.05f);
    // A magnet merge must not play the sounds whose names start with "Sound/Merge".
    EXPECT_EQ(std::count_if(sounds.begin(), sounds.end(),
                            [](const std::string& s) { return s.starts_with("Sound/Merge"); }),
              0);
}

TEST_F(MagentItemTest, CubesAboveOneHundredTwentyEightAreNeverPulled) {
    for (const float x : {-1.5f, 0.0f, 1.5f}) {
        LyingCube(256, {x, 1.0f, 0.0f});
    }
    LyingCube(256, {-1.5f, 1.0f, 3.0f});
    LyingCube(256, {1.5f, 1.0f, 3.0f});
    LyingCube(128, {-1.5f, 1.0f, 1.5f});
    LyingCube(128, {1.5f, 1.0f, 1.5f});
    LaunchedMagnet();
    Seconds(1.5f);

    // Five cubes of 256 were laid and stay unpaired. The two 128s are still within the limit and
    // make the sixth, which is the one merge counted below.
    EXPECT_EQ(SortedNumbers(), (std::vector<int>{256, 256, 256, 256, 256, 256}));
    EXPECT_EQ(Count("create_cube"), 1);
}

TEST_F(MagentItemTest, LaunchWithNoPairsStillConsumesTheMagnetAndHandsOutTheNextCube) {
    LyingCube(2, {0.0f, 1.0f, 1.0f});
    LyingCube(4, {1.5f, 1.0f, 1.0f});
    LyingCube(512, {-1.5f, 1.0f, 0.0f});
    LyingCube(512, {-1.5f, 1.0f, 2.0f});
    MagentItem& magnet = LaunchedMagnet();
    // The magnet is spent and marked as used at launch, before it is known whether there are pairs
    // to pull.
    EXPECT_EQ(data->MagentCount(), 0);
    EXPECT_TRUE(data->HasUseMagent());

    // With nothing to pull, only the rise and the 0.5 s wait remain: at 0.7 s the hand is still
    // empty, and by 1.0 s the next cube is there and the field is unlocked.
    Seconds(0.7f);
    EXPECT_TRUE(magnet.magentData.empty());
    EXPECT_EQ(field->player(), nullptr) << "the next cube waits 0.5 s after the rise";
    EXPECT_TRUE(CubeMgr::IsUsingMagent);
    Seconds(0.3f);
    EXPECT_NE(dynamic_cast<Cube*>(field->player()), nullptr);
    EXPECT_FALSE(CubeMgr::IsUsingMagent);
    EXPECT_EQ(SortedNumbers(), (std::vector<int>{2, 4, 512, 512}));
}

// Each pair is pulled onto the merge point while the survivor of the one before still falls
// from it; the pulled cubes must pass through it, not shove it over the walls.
TEST_F(MagentItemTest, PairsPulledOneAfterAnotherLeaveEveryCubeOnTheLane) {
    const int numbers[] = {2, 4, 8, 16};
    for (int i = 0; i < 4; ++i) {
        // The rows lie at z = -1.0, 0.6, 2.2 and 3.8, each with one pair at the two sides of the
        // lane.
        const float z = -1.0f + 1.6f * static_cast<float>(i);
        LyingCube(numbers[i], {-1.5f, 1.0f, z});
        LyingCube(numbers[i], {1.5f, 1.0f, z});
    }
    LaunchedMagnet();
    Seconds(4.0f);

    EXPECT_FALSE(CubeMgr::IsUsingMagent);
    EXPECT_EQ(Count("create_cube"), 4);
    for (const auto& ref : field->allCubeList()) {
        // The list is read without LiveNumbers' filter, so a held cube found in it has to be
        // within the walls too. A null entry would be a cube that was destroyed but left in the
        // list.
        const Cube* cube = ref.Get();
        ASSERT_NE(cube, nullptr);
        const Vector3 at = cube->transform().position();
        EXPECT_LT(std::abs(at.x), Vyx::PlayTuning::kWallInnerX) << cube->Number();
        EXPECT_GT(at.y, Vyx::PlayTuning::kFloorTop) << cube->Number();
        EXPECT_LT(at.z, Vyx::PlayTuning::kFarWallInnerZ) << cube->Number();
    }
}

// A cube the magnet chose can be removed before its turn or while it is pulled (a continue or
// a restart); its pair is skipped, the partner stays a free body and nothing is scored for it.
struct GoneCase {
    const char* name;
    // The values pick a phase of the run: 0.1 is during the rise, 0.35 is after the choice while
    // the fours go first, and 0.6 is while the eights are being pulled.
    float removeAfter;  // seconds after the launch
    bool removeFirst;   // the pulled cube, else the survivor
};

class MagentGoneCubeTest : public MagentItemTest, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(MagentGoneCubeTest, PairWithAGoneCubeIsSkipped) {
    const GoneCase& param = GetParam();
    // Pairs in order: (4b, 4a) first, then (8b, 8a).
    const engine::Ref<Cube> eightA(&LyingCube(8, {-1.5f, 1.0f, 0.0f}));
    const engine::Ref<Cube> eightB(&LyingCube(8, {1.5f, 1.0f, 0.0f}));
    LyingCube(4, {-1.5f, 1.0f, 2.0f});
    LyingCube(4, {1.5f, 1.0f, 2.0f});
    MagentItem& magnet = LaunchedMagnet();
    Seconds(param.removeAfter);
    // The case proves something only if the magnet is still at work when the cube is taken away.
    ASSERT_FALSE(magnet.gameObject().IsDestroyed());
    field->RemoveCube(param.removeFirst ? *eightB : *eightA);

    Seconds(1.5f);
    // The partner is whichever eight was not removed. It has to end as a free, non-kinematic 8.
    const engine::Ref<Cube>& partner = param.removeFirst ? eightA : eightB;
    ASSERT_TRUE(partner);
    EXPECT_EQ(partner->Number(), 8);
    EXPECT_FALSE(partner->Rigidbody()->isKinematic());
    EXPECT_EQ(data->Score(), 8) << "only the pair of fours merged";
    // One 8 is the partner and the other was made from the fours, which is also where the whole
    // score of 8 comes from.
    EXPECT_EQ(SortedNumbers(), (std::vector<int>{8, 8}));
    EXPECT_FALSE(CubeMgr::IsUsingMagent);
    EXPECT_NE(dynamic_cast<Cube*>(field->player()), nullptr);
    EXPECT_EQ(engine::GameObject::Find(Vyx::FxMgr::MAGENT_CHAIN), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, MagentGoneCubeTest,
                         ::testing::Values(GoneCase{"PulledCubeBeforeItsTurn", 0.1f, true},
                                           GoneCase{"SurvivorBeforeItsTurn", 0.35f, false},
                                           GoneCase{"PulledCubeWhilePulled", 0.6f, true},
                                           GoneCase{"SurvivorWhilePulled", 0.6f, false}),
                         [](const ::testing::TestParamInfo<GoneCase>& info) {
                             // GoogleTest builds the test name from this string, so each case
                             // needs a unique name of letters, digits or underscores.
                             return std::string(info.param.name);
                         });

TEST_F(MagentItemTest, MagnetDestroyedAtWorkUnlocksTheFieldAndLetsItsCubesFall) {
    const engine::Ref<Cube> a(&LyingCube(16, {-1.5f, 1.0f, 1.0f}));
    const engine::Ref<Cube> b(&LyingCube(16, {1.5f, 1.0f, 1.0f}));
    MagentItem& magnet = LaunchedMagnet();
    Seconds(0.35f);
    // Both cubes are already held by the magnet here, so its destruction has something to release;
    // without that release they would hang in the air for good.
    ASSERT_TRUE(a->Rigidbody()->isKinematic());

    engine::Destroy(magnet.gameObject());
    Seconds(1.5f);

    EXPECT_FALSE(CubeMgr::IsUsingMagent);
    ASSERT_TRUE(a);
    ASSERT_TRUE(b);
    EXPECT_FALSE(a->Rigidbody()->isKinematic());
    EXPECT_FALSE(b->Rigidbody()->isKinematic());
    EXPECT_LT(a->transform().position().y, 1.6f) << "dropped back onto the lane, not pulled on";
    EXPECT_EQ(SortedNumbers(), (std::vector<int>{16, 16}));
    EXPECT_EQ(data->Score(), 0);
    // A magnet that is destroyed does not finish its turn, so it hands out no next cube.
    EXPECT_EQ(field->player(), nullptr);
    EXPECT_EQ(engine::GameObject::Find(Vyx::FxMgr::MAGENT_CHAIN), nullptr);
}

TEST_F(MagentItemTest, LinksSpanTheGapToTheirCubeEveryFrame) {
    LyingCube(2, {-1.5f, 1.0f, 1.0f});
    LyingCube(2, {1.5f, 1.0f, 1.0f});
    LaunchedMagnet();
    Seconds(0.3f);
    engine::GameObject* link = nullptr;
    // The exact frame in which the first link appears is not fixed, so the test polls for up to 12
    // frames after 0.3 s.
    for (int i = 0; i < 12 && link == nullptr; ++i) {
        Frames(1);
        link = engine::GameObject::Find(Vyx::FxMgr::MAGENT_CHAIN);
    }
    ASSERT_NE(link, nullptr);
    Frames(1);  // a link taken this frame follows from the next
    const auto* chain = link->GetComponent<Vyx::MagentChain>();
    ASSERT_NE(chain, nullptr);
    for (int frame = 0; frame < 3; ++frame) {
        const engine::GameObject* target = chain->target.Get();
        ASSERT_NE(target, nullptr);
        const Vector3 gap = target->transform().position() - link->transform().position();
        // The link's z scale equals the distance to the target and its forward axis points along
        // the gap, so it has to be refreshed each frame as the pulled cube moves.
        EXPECT_NEAR(link->transform().localScale().z, gap.magnitude(), 1e-4f);
        EXPECT_TRUE(Vector3::Approximately(link->transform().forward(), gap.normalized(), 1e-4f));
        Frames(1);
    }
}

TEST(MagentItemRandomVelocity, GivesThreeUnitsLeftRightOrForwardOnly) {
    // A fixed seed makes the 300 draws repeatable. Collecting them in a set proves both that
    // nothing else is produced and that each of the three directions occurs; backwards, z = -3, is
    // not among them.
    engine::Random::Seed(7);
    std::set<std::tuple<float, float, float>> seen;
    for (int i = 0; i < 300; ++i) {
        const Vector3 v = MagentItem::RandomVelocity();
        seen.insert({v.x, v.y, v.z});
    }
    EXPECT_EQ(seen, (std::set<std::tuple<float, float, float>>{
                        {-3.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 3.0f}}));
}

}  // namespace
