/*
 * Checks how SceneMgr turns the selected skin into a scene object below itself, and that the
 * registered boot prefabs can be built. The holder is put on a bare object by hand, without
 * running the start-up. Its prefabs must be registered after the base SetUp, whose reset empties
 * the prefab list.
 */
#include "game/boot/SceneMgr.h"

#include <gtest/gtest.h>

#include "data/GameData.h"
#include "data/SkinMgr.h"
#include "engine/GameObject.h"
#include "engine/Prefabs.h"
#include "engine/Renderer.h"
#include "game/boot/BootPrefabs.h"
#include "tests/boot/BootFixture.h"

namespace {

using Vyx::GameData;
using Vyx::SceneMgr;

class SceneMgrTest : public boottest::BootFixture {
protected:
    void SetUp() override {
        BootFixture::SetUp();
        Vyx::BootPrefabs::Register();
        holder = &engine::GameObject::Create("SceneMgr").AddComponent<SceneMgr>();
    }
    SceneMgr* holder = nullptr;
};

TEST_F(SceneMgrTest, FirstLoadBuildsTheSelectedSkinsSceneUnderTheHolder) {
    // Stands in for the default skin choice: 3 leads to the path "Scene/scene3" and to scene ID 3.
    UI::Skin::SkinMgr::SetDefaultSceneSource([] { return 3; });
    holder->Init();
    ASSERT_TRUE(holder->curScene);
    EXPECT_EQ(holder->curScene->name(), "Scene/scene3");
    EXPECT_EQ(holder->curScene->transform().parent(), &holder->transform());
    EXPECT_EQ(holder->curSceneID, 3);
}

TEST_F(SceneMgrTest, SameSkinKeepsTheObjectAnotherReplacesIt) {
    holder->LoadScene();
    // Keeps a second reference to the old scene. It turns false once that object is destroyed,
    // which the check after the skin change relies on.
    engine::Ref<engine::GameObject> first = holder->curScene;
    holder->LoadScene();
    EXPECT_EQ(holder->curScene, first);
    EXPECT_TRUE(first);

    GameData::Instance().SetSkinId(4);
    holder->LoadScene();
    EXPECT_FALSE(first);
    EXPECT_EQ(holder->curScene->name(), "Scene/scene4");
}

TEST_F(SceneMgrTest, MissingSceneModelLeavesNoEnvironment) {
    // With no prefab to build from, loading must end with an empty curScene.
    engine::Prefabs::Clear();
    holder->LoadScene();
    EXPECT_FALSE(holder->curScene);
}

TEST_F(SceneMgrTest, EveryEnvironmentDrawsAGroundOfItsOwnColour) {
    std::vector<engine::Color> grounds;
    for (int id = 1; id <= Vyx::BootPrefabs::SCENE_COUNT; ++id) {
        engine::GameObject* scene = engine::Prefabs::Instantiate(SceneMgr::ScenePath(id));
        ASSERT_NE(scene, nullptr) << id;
        auto* ground =
            scene->transform().Find("ground")->gameObject().GetComponent<engine::MeshRenderer>();
        ASSERT_NE(ground, nullptr);
        // Compares each new colour with those of the scenes before it, so every pair is checked
        // once.
        for (const auto& other : grounds) {
            EXPECT_FALSE(other == ground->sharedMaterial()->color) << id;
        }
        grounds.push_back(ground->sharedMaterial()->color);
    }
    for (const char* path : {"UI_cube", "ModelLight", "caipiao"}) {
        EXPECT_NE(engine::Prefabs::Instantiate(path), nullptr) << path;
    }
}

}  // namespace
