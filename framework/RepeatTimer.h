#pragma once

#include "framework/Timer.h"

namespace Vyx {

/// Waits `delay`, then calls onInterval every `interval` (at most once a frame, the overshoot
/// dropped); with a positive `duration` it stops and calls onCompleted once duration + delay
/// have run, otherwise it repeats until stopped or released.
class RepeatTimer : public Timer {
public:
    float RemainTime() const override { return duration + delay - curDuration; }
    void Stop() override;
    void Dispose() override;

    void SetDelay(float seconds) { delay = seconds; }
    void SetInterval(float seconds) { interval = seconds; }
    void SetOnInterval(TimerCallback callback) { onInterval = std::move(callback); }

protected:
    void Operate() override;

private:
    float delay = 0.0f;
    float interval = 1.0f;
    float m_CurInterval = 0.0f;
    TimerCallback onInterval;
};

}  // namespace Vyx
