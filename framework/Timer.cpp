#include "framework/Timer.h"

#include "engine/Time.h"

namespace Vyx {
namespace {

// A fixed-step timer still advances once a rendered frame, by one fixed step. The engine has
// no separate unscaled fixed step; the game never changes the time scale anyway.
float StepFor(UpdateType updateType, bool ignoreScale) {
    if (updateType == UpdateType::Fixed) {
        return engine::Time::fixedDeltaTime();
    }
    return ignoreScale ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
}

}  // namespace

void Timer::Update() {
    if (!isStart || isPause) {
        return;
    }
    deltaTime_ = StepFor(updateType, ignoreScale);
    curDuration += deltaTime_;
    Operate();
}

void Timer::Stop() {
    isStart = false;
    curDuration = 0.0f;
}

ITimer& Timer::SetUpdate(UpdateType type, bool ignoreTimeScale) {
    updateType = type;
    ignoreScale = ignoreTimeScale;
    return *this;
}

void Timer::Dispose() {
    Stop();
    updateType = UpdateType::Normal;
    ignoreScale = false;
    isPause = false;
    onCompleted = nullptr;
    duration = 1.0f;
    deltaTime_ = 0.0f;
}

void Timer::Operate() {
    if (curDuration >= duration) {
        Complete();
    }
}

void Timer::Complete() {
    Stop();
    Call(onCompleted);
}

void Timer::Call(const TimerCallback& callback) {
    if (callback) {
        const TimerCallback running = callback;
        running();
    }
}

}  // namespace Vyx
