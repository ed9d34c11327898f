#pragma once

#include "framework/Singleton.h"

namespace Vyx::CubeCreate {

/// Schedules the new-cube window 1.5 s after a milestone: a larger milestone replaces a smaller
/// one that is pending or showing, and the window is dropped when the game ends meanwhile.
class CubeCreateWindowMgr : public Singleton<CubeCreateWindowMgr> {
public:
    static constexpr const char* _timerKey = "CubeCreateWindowMgr";
    static constexpr float kDelaySeconds = 1.5f;

    void CheckShow(int number, bool isFrist);

    /// The number of the window that is scheduled, 0 when none is.
    int nextCubeNumber() const { return _nextCubeNumber; }

private:
    friend class Singleton<CubeCreateWindowMgr>;
    CubeCreateWindowMgr() = default;

    static void OnTimer(int number, bool isFrist);
    /// True when an open window took care of the milestone (kept or replaced).
    static bool HandleOpenWindow(int number, bool isFrist);

    int _nextCubeNumber = 0;
};

}  // namespace Vyx::CubeCreate
