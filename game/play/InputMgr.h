#pragma once

#include "engine/Component.h"
#include "engine/Vector3.h"
#include "game/play/PlayHooks.h"
#include "game/play/PlayTuning.h"

namespace Vyx {

/// Turns the single touch (or the mouse) into sideways moves and the launch of the held item.
/// Runs after the frame's ordinary work; nothing happens while the pointer is over the UI, nor
/// for a touch that began there.
class InputMgr : public engine::Component {
public:
    /// Pointer position at the last press or move; zero after a release.
    engine::Vector3 startPos;
    /// World units of sideways travel per screen pixel.
    float speed = PlayTuning::kInputSpeed;

    /// One frame of input; at most one of press, drag and release acts.
    void Process(const PointerFrame& pointer);
    void OnTouchMove(const PointerFrame& pointer);
    void OnTouchUp();

protected:
    void LateUpdate() override;

private:
    /// The current touch went down on the UI: its moves and its release belong to the UI, also
    /// once the window under it has closed (a button's click closes it on that very release).
    bool touchFromUi_ = false;
};

}  // namespace Vyx
