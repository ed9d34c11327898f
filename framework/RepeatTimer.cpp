#include "framework/RepeatTimer.h"

namespace Vyx {

void RepeatTimer::Stop() {
    Timer::Stop();
    m_CurInterval = 0.0f;
}

void RepeatTimer::Dispose() {
    Timer::Dispose();
    onInterval = nullptr;
    delay = 0.0f;
    interval = 1.0f;
}

void RepeatTimer::Operate() {
    if (curDuration < delay) {
        return;
    }
    m_CurInterval += DeltaTime();
    if (m_CurInterval >= interval) {
        m_CurInterval = 0.0f;
        Call(onInterval);
    }
    // The interval callback may have stopped or disposed this timer.
    if (isStart && duration > 0.0f && curDuration >= duration + delay) {
        Complete();
    }
}

}  // namespace Vyx
