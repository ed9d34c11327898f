#pragma once

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "framework/GameObjectPool.h"
#include "framework/Loom.h"

namespace fwtest {

/// A fresh headless engine per test, advanced by hand at 1/60 s a frame.
class SceneFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void TearDown() override {
        engine::Engine::Instance().Reset();
        Vyx::Loom::ResetForTests();
        Vyx::GameObjectPool::ResetInstance();
    }

    /// Runs one frame and answers its number (1 for the first frame of the test); callbacks
    /// running inside the frame read that number from frame().
    int Frame() {
        ++frame_;
        engine::Engine::Instance().Frame(kFrame);
        return frame_;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }
    int frame() const { return frame_; }

private:
    int frame_ = 0;
};

}  // namespace fwtest
