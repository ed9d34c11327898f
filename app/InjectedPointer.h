#pragma once

#include "app/GameControl.h"
#include "game/play/PlayHooks.h"

namespace cl::app {

/// The pointer of a scripted run: the driver's events become the frame-by-frame pointer state
/// that touch input reads. Root points map to screen pixels one to one (the headless screen is
/// the 1080 x 1920 root); y is turned over because screen pixels count from the bottom.
class InjectedPointer {
public:
    void Queue(PointerPhase phase, double x, double y);
    /// The pointer as touch input sees it during the coming frame.
    Vyx::PointerFrame Current() const { return frame_; }
    /// After a frame: a press becomes a hold, a release becomes nothing.
    void EndFrame();

private:
    Vyx::PointerFrame frame_;
    bool down_ = false;
};

}  // namespace cl::app
