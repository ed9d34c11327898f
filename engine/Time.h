#pragma once

#include <cstdint>

namespace engine {

/// Frame time as the game reads it; kept by the Engine. Inside FixedUpdate and the physics step
/// deltaTime() answers fixedDeltaTime().
class Time {
public:
    /// Scaled seconds of this frame (capped at maximumDeltaTime before scaling).
    static float deltaTime();
    /// Real seconds of this frame, as the caller of Engine::Frame gave them.
    static float unscaledDeltaTime();
    static float fixedDeltaTime() { return kFixedDeltaTime; }
    /// Scaled seconds since the engine started (or was reset), at the start of this frame.
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static double unscaledTimeAsDouble();
    static float timeScale();
    /// Negative values are treated as 0.
    static void SetTimeScale(float scale);
    /// Frames run since the engine started (or was reset); 1 during the first frame.
    static std::int64_t frameCount();
    static bool inFixedTimeStep();
    /// Fixed steps run since the engine started (or was reset).
    static std::int64_t fixedStepCount();
    /// How far the frame has got towards the next fixed step, 0..1: a renderer draws bodies
    /// that far between their last two stepped poses.
    static float fixedStepFraction();

    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr float kMaximumDeltaTime = 0.1f;
};

}  // namespace engine
