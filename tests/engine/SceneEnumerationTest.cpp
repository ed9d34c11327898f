/*
 * Checks which components a search by type returns, and in what order, and how uneven frame times
 * turn into fixed steps. The search covers all loaded scenes, matches derived types too, and
 * passes over whatever is inactive, disabled or destroyed.
 */
#include <vector>

#include "engine/Scene.h"
#include "engine/Time.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

using enginetest::EngineTest;

class Marker : public engine::Component {};
class SpecialMarker : public Marker {};

TEST_F(EngineTest, FindObjectsOfTypeSeesEverySceneInCreationOrder) {
    auto& first = engine::GameObject::Create("first");
    Marker& a = first.AddComponent<Marker>();
    engine::SceneManager::RegisterScene("Other", [](engine::Scene) {
        engine::GameObject::Create("second").AddComponent<SpecialMarker>();
    });
    engine::SceneManager::LoadSceneAdditive("Other");
    // Hangs under the first object but is created last, so a walk scene by scene or down the
    // hierarchy would wrongly put it before "second".
    auto& child = engine::GameObject::Create("child", first.transform());
    Marker& c = child.AddComponent<Marker>();

    std::vector<Marker*> found;
    engine::Engine::Instance().FindObjectsOfType(found);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0], &a);
    EXPECT_EQ(found[1]->gameObject().name(), "second");
    EXPECT_EQ(found[2], &c);

    std::vector<SpecialMarker*> special;
    engine::Engine::Instance().FindObjectsOfType(special);
    ASSERT_EQ(special.size(), 1u);
    EXPECT_EQ(special[0]->gameObject().name(), "second");
}

TEST_F(EngineTest, FindObjectsOfTypeSkipsInactiveDisabledAndDestroyed) {
    auto& hidden = engine::GameObject::Create("hidden");
    hidden.AddComponent<Marker>();
    hidden.SetActive(false);
    engine::GameObject::Create("off").AddComponent<Marker>().SetEnabled(false);
    auto& gone = engine::GameObject::Create("gone");
    gone.AddComponent<Marker>();
    // No frame runs between this call and the search, so a destroyed object has to drop out of the
    // results at once.
    engine::Destroy(gone);
    Marker& kept = engine::GameObject::Create("kept").AddComponent<Marker>();

    std::vector<Marker*> found;
    engine::Engine::Instance().FindObjectsOfType(found);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], &kept);
}

TEST_F(EngineTest, FixedStepCountAndFractionFollowTheAccumulator) {
    Frames(1, 0.03f);  // one step of 0.02 s, 0.01 s carried over
    EXPECT_EQ(engine::Time::fixedStepCount(), 1);
    EXPECT_NEAR(engine::Time::fixedStepFraction(), 0.5f, 1e-3f);
    // The carried 0.01 s grows to 0.015 s, still short of a 0.02 s step: the count stays at 1 and
    // the fraction becomes 0.015 / 0.02 = 0.75.
    Frames(1, 0.005f);
    EXPECT_EQ(engine::Time::fixedStepCount(), 1);
    EXPECT_NEAR(engine::Time::fixedStepFraction(), 0.75f, 1e-3f);
    engine::Engine::Instance().Reset();
    EXPECT_EQ(engine::Time::fixedStepCount(), 0);
}

}  // namespace
