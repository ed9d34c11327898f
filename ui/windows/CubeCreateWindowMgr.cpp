/*
 * Keeps at most one pending milestone, under a single timer key. CheckShow first lets
 * HandleOpenWindow deal with an existing window and starts the timer only when there is none;
 * OnTimer then clears the pending number and opens the window unless the game is over.
 */
#include "ui/windows/CubeCreateWindowMgr.h"

#include "data/GameData.h"
#include "framework/ITimer.h"
#include "framework/TimerManager.h"
#include "ui/FUIMgr.h"
#include "ui/WinFty.h"
#include "ui/windows/CubeCreatedWindow.h"

namespace Vyx::CubeCreate {

void CubeCreateWindowMgr::CheckShow(int number, bool isFrist) {
    if (HandleOpenWindow(number, isFrist)) {
        return;
    }
    // With 2048 pending, 1024 or another 2048 is ignored, while 4096 goes on to replace it.
    if (_nextCubeNumber >= number) {
        return;
    }
    // The old timer goes first because the new one uses the same key.
    TimerManager::ReleaseTimer(_timerKey);
    _nextCubeNumber = number;
    // The timer may outlive this object in tests; it reaches the scheduler by its Instance.
    TimerManager::CreateOnceTimer(
        kDelaySeconds, [number, isFrist] { OnTimer(number, isFrist); }, _timerKey)
        ->SetUpdate(UpdateType::Normal, true)
        .Start();
}

bool CubeCreateWindowMgr::HandleOpenWindow(int number, bool isFrist) {
    const auto* open = FUIMgr::Instance().Get<CubeCreatedWindow>();
    if (open == nullptr) {
        return false;
    }
    // A smaller number, or a finished game, leaves the window as it is and still returns true, so
    // nothing is scheduled.
    if (open->CubeNumber() < number && !GameData::Instance().IsGameOver()) {
        WinFty::OpenCubeCreatedWindow(number, isFrist);
    }
    return true;
}

void CubeCreateWindowMgr::OnTimer(int number, bool isFrist) {
    if (!HasInstance()) {
        return;
    }
    // Cleared even when the game is over; otherwise the old number would hold back later, smaller
    // milestones.
    Instance()._nextCubeNumber = 0;
    if (!GameData::Instance().IsGameOver()) {
        WinFty::OpenCubeCreatedWindow(number, isFrist);
    }
}

}  // namespace Vyx::CubeCreate
