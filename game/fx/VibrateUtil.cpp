/*
 * Routes vibrations to a replaceable device side, testing the gated ones first. Vibrate and
 * Vibrate3 ask TryStartLockout and drop the request when it refuses, while Vibrate2 emits at once
 * and leaves the lockout untouched. The isVibrate flag is the lockout itself; lockTimer exists to
 * clear it.
 */
#include "game/fx/VibrateUtil.h"

#include <string>
#include <utility>

#include "data/GameData.h"
#include "engine/haptics/Haptics.h"
#include "framework/TimerManager.h"

namespace Vyx {

namespace {

// The running lockout timer; it releases itself when it fires.
TimerHandle lockTimer;

VibrateUtil::Output& CurrentOutput() {
    static VibrateUtil::Output output;
    return output;
}

// The two enums list the same haptics in the same order.
static_assert(static_cast<int>(HapticTypes::Selection) ==
              static_cast<int>(engine::HapticType::Selection));
static_assert(static_cast<int>(HapticTypes::HeavyImpact) ==
              static_cast<int>(engine::HapticType::HeavyImpact));
void PlatformHaptic(HapticTypes type) {
    engine::Haptics::Haptic(static_cast<engine::HapticType>(type));
}

void PlatformTimed(int milliseconds, int amplitude) {
    engine::Haptics::Vibrate(milliseconds, amplitude);
}

void EmitHaptic(HapticTypes type) {
    const auto& output = CurrentOutput();
    // The two halves fall back separately: an Output with just the timed function set still sends
    // haptics to the platform.
    output.haptic ? output.haptic(type) : PlatformHaptic(type);
}

void EmitTimed(int milliseconds, int amplitude) {
    const auto& output = CurrentOutput();
    output.timed ? output.timed(milliseconds, amplitude) : PlatformTimed(milliseconds, amplitude);
}

}  // namespace

bool VibrateUtil::TryStartLockout() {
    // With the player's switch off no lockout starts either, so the first request after switching
    // it on passes at once.
    if (isVibrate || !GameData::Instance().IsVibrate()) {
        return false;
    }
    isVibrate = true;
    lockTimer = TimerManager::CreateOnceTimer(LOCKOUT_SECONDS, [] {
        isVibrate = false;
        // The timer is released through the handle, so the handle is reset after that and not
        // before.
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
