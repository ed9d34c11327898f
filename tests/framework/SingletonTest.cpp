/*
 * Exercises three ways of reaching a single instance: a plain object made on first read, framework
 * services that are components on one shared persistent object, and a scene component that
 * registers itself on waking. The first two answer a reference and create on demand, while the
 * scene kind answers a pointer that is null when no component exists.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "engine/GameObject.h"
#include "framework/FrameworkSingleton.h"
#include "framework/SceneSingleton.h"
#include "framework/Singleton.h"

namespace {

class Plain : public Vyx::Singleton<Plain> {
public:
    int value = 0;
};

class Service : public Vyx::FrameworkSingleton<Service> {};
class OtherService : public Vyx::FrameworkSingleton<OtherService> {};

class Field : public Vyx::SceneSingleton<Field> {
public:
    bool woke = false;

protected:
    void OnAwake() override { woke = true; }
};

class SingletonTest : public fwtest::SceneFixture {
protected:
    void TearDown() override {
        // Plain is not an engine object and the base TearDown does not reset it, so its value
        // would carry over to a later test in the same process.
        Plain::ResetInstance();
        fwtest::SceneFixture::TearDown();
    }
};

TEST_F(SingletonTest, APlainSingletonIsMadeOnFirstReadAndFreshAfterAReset) {
    EXPECT_FALSE(Plain::HasInstance());
    Plain::Instance().value = 3;
    EXPECT_EQ(Plain::Instance().value, 3);
    Plain::ResetInstance();
    EXPECT_EQ(Plain::Instance().value, 0);
}

TEST_F(SingletonTest, ServicesShareOnePersistentXFrameworkObjectThatOutlivesSceneUnloads) {
    const engine::Scene level = engine::SceneManager::CreateScene("level");
    // With level active, a service object that followed the active scene would be lost at the
    // unload below.
    engine::SceneManager::SetActiveScene(level);
    Service& service = Service::Instance();
    OtherService& other = OtherService::Instance();
    EXPECT_EQ(&service.gameObject(), &other.gameObject());
    EXPECT_EQ(service.gameObject().name(), "XFramework");

    engine::SceneManager::UnloadScene(level);
    Frame();
    EXPECT_TRUE(Service::HasInstance());
    EXPECT_EQ(&Service::Instance(), &service);
}

TEST_F(SingletonTest, AServiceIsMadeAgainAfterAReset) {
    Service::Instance();
    Service::ResetInstance();
    EXPECT_FALSE(Service::HasInstance());
    Frame();
    Service& again = Service::Instance();
    EXPECT_FALSE(again.IsDestroyed());
    EXPECT_EQ(again.gameObject().name(), "XFramework");
}

TEST_F(SingletonTest, ASceneComponentRegistersItselfWhenItWakesAndIsGoneWithIt) {
    EXPECT_EQ(Field::Instance(), nullptr);
    engine::GameObject& object = engine::GameObject::Create("CubeMgr");
    Field& field = object.AddComponent<Field>();
    // No frame has run yet: registration and OnAwake must both be finished when AddComponent
    // returns.
    EXPECT_EQ(Field::Instance(), &field);
    EXPECT_TRUE(field.woke);
    engine::Destroy(object);
    // Checked without a frame in between, so the pointer must be cleared as soon as Destroy is
    // called.
    EXPECT_EQ(Field::Instance(), nullptr);
}

}  // namespace
