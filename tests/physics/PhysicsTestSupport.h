#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace physicstest {

constexpr float kFrame = 1.0f / 60.0f;

/// A fresh engine with the physics world installed; a floor and boxes on demand.
class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Instance().Reset();
        engine::Physics::Install();
    }
    void TearDown() override { engine::Engine::Instance().Reset(); }

    /// Runs whole frames of 1/60 s for about `seconds`.
    static void Simulate(float seconds) {
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i) {
            engine::Engine::Instance().Frame(kFrame);
        }
    }
    /// Exactly one fixed step (0.02 s) and its contact delivery.
    static void Step() { engine::Engine::Instance().Frame(0.02f); }

    /// A static 40 x 1 x 40 slab whose top is at y = 0.
    static engine::GameObject& Floor() {
        return StaticBox("Floor", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
    }
    static engine::GameObject& StaticBox(const std::string& name, const engine::Vector3& position,
                                         const engine::Vector3& size) {
        engine::GameObject& object = engine::GameObject::Create(name);
        object.transform().SetPosition(position);
        object.AddComponent<engine::BoxCollider>(size);
        return object;
    }
    /// A dynamic unit box (mass 1) unless told otherwise.
    static engine::GameObject& Box(const std::string& name, const engine::Vector3& position,
                                   const engine::Vector3& size = engine::Vector3::one()) {
        engine::GameObject& object = StaticBox(name, position, size);
        object.AddComponent<engine::Rigidbody>();
        return object;
    }
    static engine::Rigidbody& Body(engine::GameObject& object) {
        return *object.GetComponent<engine::Rigidbody>();
    }
};

/// Writes "<owner>.<Phase>:<other>" for each contact notification.
class ContactLog : public engine::Component {
public:
    explicit ContactLog(std::vector<std::string>& journal) : journal_(journal) {}

    int Count(const std::string& entry) const {
        int count = 0;
        for (const std::string& line : journal_) {
            count += line == entry ? 1 : 0;
        }
        return count;
    }

protected:
    void OnCollisionEnter(const engine::Collision& c) override { Note("Enter", c); }
    void OnCollisionStay(const engine::Collision& c) override { Note("Stay", c); }
    void OnCollisionExit(const engine::Collision& c) override { Note("Exit", c); }

private:
    void Note(const char* phase, const engine::Collision& c) {
        journal_.push_back(gameObject().name() + "." + phase + ":" + c.gameObject->name());
    }

    std::vector<std::string>& journal_;
};

}  // namespace physicstest
