#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Engine.h"

namespace enginetest {

constexpr float kFrame = 1.0f / 60.0f;

/// Every engine test starts and ends with a fresh engine.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::Instance().Reset(); }
    void TearDown() override { engine::Engine::Instance().Reset(); }

    /// Journal for Recorders; a member so it outlives the teardown's OnDestroy calls.
    std::vector<std::string> journal;

    static void Frames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i) {
            engine::Engine::Instance().Frame(dt);
        }
    }
};

/// Writes "<name>.<Hook>" into a shared journal for each hook it receives.
class Recorder : public engine::Component {
public:
    Recorder(std::vector<std::string>& journal, std::string name)
        : journal_(journal), name_(std::move(name)) {}

    int updates = 0;
    int fixedUpdates = 0;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override {
        ++fixedUpdates;
        Note("FixedUpdate");
    }
    void Update() override {
        ++updates;
        Note("Update");
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }

    void Note(const char* hook) { journal_.push_back(name_ + "." + hook); }

private:
    std::vector<std::string>& journal_;
    std::string name_;
};

}  // namespace enginetest
