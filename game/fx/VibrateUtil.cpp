#include "game/fx/VibrateUtil.h"

#include <string>
#include <utility>

#include "data/GameData.h"
#include "engine/Log.h"
#include "framework/TimerManager.h"

namespace Vyx {

namespace {

// The running lockout timer; it releases itself when it fires.
TimerHandle lockTimer;

VibrateUtil::Output& CurrentOutput() {
    static VibrateUtil::Output output;
    return output;
}

// The platform haptics service is wired here; until it is on main the request is only logged.
void PlatformHaptic(HapticTypes type) {
    engine::Log::Info("VibrateUtil: haptic " + std::to_string(static_cast<int>(type)));
}

void PlatformTimed(int milliseconds, int amplitude) {
    engine::Log::Info("VibrateUtil: vibrate " + std::to_string(milliseconds) + " ms, amplitude " +
                      std::to_string(amplitude));
}

void EmitHaptic(HapticTypes type) {
    const auto& output = CurrentOutput();
    output.haptic ? output.haptic(type) : PlatformHaptic(type);
}

void EmitTimed(int milliseconds, int amplitude) {
    const auto& output = CurrentOutput();
    output.timed ? output.timed(milliseconds, amplitude) : PlatformTimed(milliseconds, amplitude);
}

}  // namespace

bool VibrateUtil::TryStartLockout() {
    if (isVibrate || !GameData::Instance().IsVibrate()) {
        return false;
    }
    isVibrate = true;
    lockTimer = TimerManager::CreateOnceTimer(LOCKOUT_SECONDS, [] {
        isVibrate = false;
        TimerManager::ReleaseTimer(lockTimer);
        lockTimer.reset();
    });
    lockTimer->SetUpdate(UpdateType::Normal, true).Start();
    return true;
}

void VibrateUtil::Vibrate(HapticTypes hapticTypes) {
    if (TryStartLockout()) {
        EmitHaptic(hapticTypes);
    }
}

void VibrateUtil::Vibrate2(HapticTypes hapticTypes) {
    EmitHaptic(hapticTypes);
}

void VibrateUtil::Vibrate3(int milliseconds, int amplitude) {
    if (TryStartLockout()) {
        EmitTimed(milliseconds, amplitude);
    }
}

void VibrateUtil::SetOutput(Output output) {
    CurrentOutput() = std::move(output);
}

void VibrateUtil::ResetForTests() {
    isVibrate = false;
    lockTimer.reset();
}

}  // namespace Vyx
