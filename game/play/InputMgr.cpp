/*
 * Reads the pointer once per frame through a hook and turns it into calls on CubeMgr: drags shift
 * the held item, a release launches it. Process decides whether the touch belongs to the UI before
 * it acts on anything.
 */
#include "game/play/InputMgr.h"

#include "game/play/CubeMgr.h"

namespace Vyx {

void InputMgr::LateUpdate() {
    const auto& read = PlayHooks::Get().readPointer;
    if (read) {
        Process(read());
    }
}

void InputMgr::Process(const PointerFrame& pointer) {
    // The UI is hit-tested on a press, move or release only: a still pointer does nothing here.
    if (!pointer.pressed && !pointer.dragged && !pointer.released) {
        return;
    }
    const auto& isOverUi = PlayHooks::Get().isPointerOverUi;
    const bool overUi = isOverUi && isOverUi();
    if (pointer.pressed) {
        touchFromUi_ = overUi;
    }
    // Copied before the release clears the flag, so the release of a touch that began on the UI is
    // still ignored.
    const bool fromUi = touchFromUi_;
    if (pointer.released) {
        touchFromUi_ = false;
    }
    if (overUi || fromUi) {
        return;
    }
    // The press comes first because dragged may be set in the same frame, and a move needs
    // startPos from this touch.
    if (pointer.pressed) {
        startPos = pointer.position;
    } else if (pointer.dragged) {
        OnTouchMove(pointer);
    } else if (pointer.released) {
        OnTouchUp();
    }
}

void InputMgr::OnTouchMove(const PointerFrame& pointer) {
    if (CubeMgr* field = CubeMgr::Instance()) {
        field->MoveX((pointer.position.x - startPos.x) * speed);
    }
    // Moving the reference point along makes each drag count only the distance since the previous
    // one.
    startPos = pointer.position;
}

void InputMgr::OnTouchUp() {
    startPos = engine::Vector3::zero();
    if (CubeMgr* field = CubeMgr::Instance()) {
        field->ShotCube();
    }
}

}  // namespace Vyx
