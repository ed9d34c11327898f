/*
 * Answers the game's questions about time from values the Engine keeps; only SetTimeScale writes
 * one.
 */
#include "engine/Time.h"

#include <algorithm>

#include "engine/Engine.h"

namespace engine {

float Time::deltaTime() {
    const Engine& e = Engine::Instance();
    return e.inFixedStep_ ? kFixedDeltaTime : e.deltaTime_;
}
float Time::unscaledDeltaTime() {
    return Engine::Instance().unscaledDeltaTime_;
}
float Time::time() {
    // The clock is kept as a double because a float grows coarse: at 100000 seconds its steps are
    // about 0.008 s. Use timeAsDouble for long spans.
    return static_cast<float>(Engine::Instance().time_);
}
double Time::timeAsDouble() {
    return Engine::Instance().time_;
}
float Time::unscaledTime() {
    return static_cast<float>(Engine::Instance().unscaledTime_);
}
double Time::unscaledTimeAsDouble() {
    return Engine::Instance().unscaledTime_;
}
float Time::timeScale() {
    return Engine::Instance().timeScale_;
}
void Time::SetTimeScale(float scale) {
    Engine::Instance().timeScale_ = scale < 0.0f ? 0.0f : scale;
}
std::int64_t Time::frameCount() {
    return Engine::Instance().frameCount_;
}
bool Time::inFixedTimeStep() {
    return Engine::Instance().inFixedStep_;
}

std::int64_t Time::fixedStepCount() {
    return Engine::Instance().fixedStepCount_;
}

float Time::fixedStepFraction() {
    // With 0.005 s accumulated and a step of 0.02 s the answer is 0.25. The clamp holds it to 0..1
    // when more than one step is waiting.
    const double fraction = Engine::Instance().fixedAccumulator_ / kFixedDeltaTime;
    return static_cast<float>(std::clamp(fraction, 0.0, 1.0));
}

}  // namespace engine
