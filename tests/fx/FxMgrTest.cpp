/*
 * Plays each effect through FxMgr and steps frames to follow its life: where it appears, how long
 * it stays active, and whether it ends in the pool or is destroyed. Fly words and hits go back to
 * the pool by themselves and are reused, explosions are destroyed, and a chain stays until its
 * caller hands it back. Frame counts are seconds times 60 plus a little for rounding. Objects that
 * may be destroyed are watched through engine::Ref, which turns false when its object is gone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefabs.h"
#include "framework/GameObjectPool.h"
#include "game/fx/DelayDestroy.h"
#include "game/fx/FlyWord.h"
#include "game/fx/FxMgr.h"
#include "game/fx/MagentChain.h"
#include "game/fx/WorldLabel.h"
#include "tests/fx/FxFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using Vyx::FxMgr;
using Vyx::GameObjectPool;

class FxMgrTest : public fxtest::FxFixture {};

// Needs a word whose model has a child at panel/n0 carrying a WorldLabel, since both lookups are
// dereferenced directly.
Vyx::WorldLabel& LabelOf(GameObject& word) {
    return *word.transform().Find("panel/n0")->gameObject().GetComponent<Vyx::WorldLabel>();
}

// Reads the panel, not the root, because the panel's height is what the animation moves.
float PanelY(GameObject& word) {
    return word.transform().Find("panel")->position().y;
}

TEST_F(FxMgrTest, FlyWordShowsPlusValueRisesInHalfASecondThenFades) {
    GameObject* word = FxMgr::PlayFlyWord(2048, {0.0f, 1.0f, 2.0f}, 4.0f);
    ASSERT_NE(word, nullptr);
    EXPECT_EQ(word->name(), "FlyWord");
    EXPECT_EQ(word->transform().localScale(), Vector3::one() * 0.01f);
    EXPECT_EQ(LabelOf(*word).text(), "+2048");
    EXPECT_FLOAT_EQ(LabelOf(*word).alpha(), 1.0f);
    EXPECT_FLOAT_EQ(PanelY(*word), 1.0f);

    Frames(15);  // 0.25 s: on the way up, still opaque
    EXPECT_GT(PanelY(*word), 1.0f);
    EXPECT_LT(PanelY(*word), 4.0f);
    EXPECT_FLOAT_EQ(LabelOf(*word).alpha(), 1.0f);

    Frames(16);  // past 0.5 s: at the height, fading
    EXPECT_FLOAT_EQ(PanelY(*word), 4.0f);
    EXPECT_LT(LabelOf(*word).alpha(), 1.0f);
    EXPECT_GT(LabelOf(*word).alpha(), 0.0f);

    // The steps add up: 15 + 16 + 13 = 44 frames is about 0.73 s, and the next 8 make 52, about
    // 0.87 s.
    Frames(13);  // past 0.7 s: gone from sight, not yet pooled
    EXPECT_FLOAT_EQ(LabelOf(*word).alpha(), 0.0f);
    EXPECT_TRUE(word->activeSelf());

    Frames(8);  // past 0.8 s: back in the pool
    EXPECT_FALSE(word->activeSelf());
    EXPECT_EQ(GameObjectPool::Instance().CountOf("FlyWord"), 1u);
}

TEST_F(FxMgrTest, ReusedFlyWordStartsOverWithTheNewValue) {
    GameObject* first = FxMgr::PlayFlyWord(2048, {0.0f, 1.0f, 0.0f}, 4.0f);
    // One second is past the 0.8 s life, so the first word is back in the pool before the second
    // is asked for.
    Frames(60);
    GameObject* second = FxMgr::PlayFlyWord(16, {1.0f, 0.5f, 3.0f}, 4.5f);
    EXPECT_EQ(first, second);
    EXPECT_EQ(LabelOf(*second).text(), "+16");
    EXPECT_FLOAT_EQ(LabelOf(*second).alpha(), 1.0f);
    EXPECT_FLOAT_EQ(PanelY(*second), 0.5f);
    Frames(31);
    EXPECT_FLOAT_EQ(PanelY(*second), 4.5f);
    // The pool keeps the scale it was given on creation.
    EXPECT_EQ(second->transform().localScale(), Vector3::one() * 0.01f);
}

TEST_F(FxMgrTest, PlayMergeReusesThePooledHit) {
    GameObject* hit = FxMgr::PlayMerge({1.0f, 0.5f, 2.0f});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name(), "tx_hit");
    Frames(31);  // 0.5 s delay
    EXPECT_FALSE(hit->activeSelf());

    GameObject* again = FxMgr::PlayMerge({-1.0f, 0.5f, 4.0f});
    EXPECT_EQ(again, hit);
    EXPECT_TRUE(again->activeSelf());
    EXPECT_EQ(again->transform().position(), (Vector3{-1.0f, 0.5f, 4.0f}));
    EXPECT_EQ(GameObjectPool::Instance().CountOf("tx_hit"), 0u);

    // Reactivation starts a new wait.
    Frames(20);
    EXPECT_TRUE(again->activeSelf());
    Frames(11);
    EXPECT_FALSE(again->activeSelf());
}

TEST_F(FxMgrTest, PoolKeepsFiveHitsAndDestroysTheRest) {
    std::vector<engine::Ref<GameObject>> hits;
    for (int i = 0; i < 7; ++i) {
        // The seven hits are active at the same time, so none can be reused and seven separate
        // objects reach the end of their wait together.
        hits.emplace_back(FxMgr::PlayMerge({0.0f, 0.0f, static_cast<float>(i)}));
    }
    Frames(31);
    EXPECT_EQ(GameObjectPool::Instance().CountOf("tx_hit"), 5u);
    const auto alive = std::count_if(hits.begin(), hits.end(), [](auto& h) { return bool(h); });
    EXPECT_EQ(alive, 5);
}

TEST_F(FxMgrTest, ExplosionIsNeverPooledAndRemovesItself) {
    engine::Ref<GameObject> first(FxMgr::PlayBomb({0.0f, 0.5f, 3.0f}));
    engine::Ref<GameObject> second(FxMgr::PlayBomb({0.0f, 0.5f, 3.0f}));
    ASSERT_TRUE(first);
    EXPECT_NE(first.Get(), second.Get());
    EXPECT_EQ(first->name(), "tx_ExplosionRoundFire");
    EXPECT_EQ(first->transform().position(), (Vector3{0.0f, 0.5f, 3.0f}));
    // 62 frames are about 1.03 s, by which time both explosions must have destroyed themselves.
    Frames(62);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_EQ(GameObjectPool::Instance().CountOf("tx_ExplosionRoundFire"), 0u);
}

TEST_F(FxMgrTest, MagentChainStartsAtThePointAimsAtTheTargetAndStaysUntilHandedBack) {
    GameObject& cube = GameObject::Create("cube");
    GameObject* link = FxMgr::PlayMagentChain({0.0f, 4.5f, 3.0f}, &cube);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->name(), "MagentChain");
    EXPECT_EQ(link->transform().position(), (Vector3{0.0f, 4.5f, 3.0f}));
    EXPECT_EQ(link->GetComponent<Vyx::MagentChain>()->target.Get(), &cube);
    // Two seconds pass without the chain ending by itself, unlike the timed effects above.
    Frames(120);
    EXPECT_TRUE(link->activeSelf());

    GameObjectPool::Instance().Add(*link, 5);
    // A null target is allowed and has to replace the old one, or the reused chain would still aim
    // at the cube.
    EXPECT_EQ(FxMgr::PlayMagentChain({}, nullptr), link);
    EXPECT_FALSE(link->GetComponent<Vyx::MagentChain>()->target);
}

TEST_F(FxMgrTest, MissingModelsAreLoggedAndAnswerNull) {
    // Removes the models SetUp registered, so each of the four calls below has nothing to build
    // from and must log one error.
    engine::Prefabs::Clear();
    int errors = 0;
    const int id = engine::Log::AddObserver([&](engine::LogLevel level, std::string_view) {
        errors += level == engine::LogLevel::Error ? 1 : 0;
    });
    // EXPECT rather than ASSERT, so a failure still reaches RemoveObserver; the observer refers to
    // the local errors.
    EXPECT_EQ(FxMgr::PlayMerge({}), nullptr);
    EXPECT_EQ(FxMgr::PlayBomb({}), nullptr);
    EXPECT_EQ(FxMgr::PlayFlyWord(2, {}, 4.0f), nullptr);
    EXPECT_EQ(FxMgr::PlayMagentChain({}, nullptr), nullptr);
    engine::Log::RemoveObserver(id);
    EXPECT_EQ(errors, 4);
}

TEST_F(FxMgrTest, DestroyingDelayDestroyObjectDestroysInsteadOfPooling) {
    GameObject& thing = GameObject::Create("thing");
    // With true, the object is destroyed when the delay ends. 0.1 s is 6 frames, and the seventh
    // allows for rounding.
    thing.AddComponent<Vyx::DelayDestroy>(true, 0.1f);
    engine::Ref<GameObject> ref(&thing);
    Frames(7);
    EXPECT_FALSE(ref);
    EXPECT_EQ(GameObjectPool::Instance().CountOf("thing"), 0u);
}

}  // namespace
