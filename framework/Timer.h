#pragma once

#include <string>

#include "engine/Action.h"
#include "framework/ITimer.h"

namespace Vyx {

using TimerCallback = engine::Action;

/// A one-shot timer: calls onCompleted once `duration` seconds have run, then stops.
class Timer : public ITimer {
public:
    const std::string& Key() const override { return key_; }
    void SetKey(std::string key) override { key_ = std::move(key); }
    float DeltaTime() const override { return deltaTime_; }
    float CurDuration() const override { return curDuration; }
    float RemainTime() const override { return duration - curDuration; }

    void Update() override;
    void Start() override { isStart = true; }
    void Stop() override;
    void Restart() override { isPause = false; }
    void Pause() override { isPause = true; }
    ITimer& SetUpdate(UpdateType type, bool ignoreTimeScale) override;
    void Dispose() override;

    void SetDuration(float seconds) { duration = seconds; }
    void SetOnCompleted(TimerCallback callback) { onCompleted = std::move(callback); }
    bool IsStarted() const { return isStart; }
    bool IsPaused() const { return isPause; }

protected:
    /// The per-update check, after the step has been added to curDuration.
    virtual void Operate();
    /// Stops, then calls onCompleted (which may start the timer again).
    void Complete();
    /// Calls a callback through a copy: the callback may release or dispose its own timer.
    static void Call(const TimerCallback& callback);

    bool isPause = false;
    bool isStart = false;
    bool ignoreScale = false;
    UpdateType updateType = UpdateType::Normal;
    float curDuration = 0.0f;
    TimerCallback onCompleted;
    float duration = 1.0f;

private:
    std::string key_;
    float deltaTime_ = 0.0f;
};

}  // namespace Vyx
