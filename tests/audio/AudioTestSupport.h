#pragma once

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/audio/Audio.h"

namespace audiotest {

constexpr float kFrame = 1.0f / 60.0f;

/// A fresh engine and an empty null audio recorder for every test.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Instance().Reset();
        engine::Audio::UseNullBackend();
    }
    void TearDown() override { engine::Engine::Instance().Reset(); }

    static engine::NullAudioBackend& Recorder() { return *engine::Audio::Null(); }

    static void RunSeconds(float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) {
            engine::Engine::Instance().Frame(kFrame);
        }
    }
};

}  // namespace audiotest
