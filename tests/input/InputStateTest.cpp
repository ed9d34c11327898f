/*
 * Checks how queued input events become the per-frame state that callers poll. Push only queues an
 * event; Advance starts the next frame and applies what is queued, holding events back when a
 * press and its release would otherwise fall into the same frame. Touches also drive the mouse
 * position and button 0. The last test goes through the static Input front end, where an engine
 * frame does the advancing.
 */
#include "engine/input/InputState.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/input/Input.h"

namespace {

using engine::InputEvent;
using engine::InputState;
using engine::TouchPhase;
using Kind = InputEvent::Kind;

// The id is the button number for mouse events and the finger id for touches; left out, it means
// button 0 or finger 0.
InputEvent Event(Kind kind, float x, float y, int id = 0) {
    return InputEvent{kind, id, engine::Vector3{x, y, 0.0f}};
}

TEST(InputStateTest, MouseButtonIsDownOnlyInTheFrameOfThePress) {
    InputState input;
    input.Push(Event(Kind::MouseDown, 10, 20));
    input.Advance();
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_FALSE(input.GetMouseButtonUp(0));
    EXPECT_EQ(input.mousePosition(), (engine::Vector3{10, 20, 0}));

    // Advancing with nothing queued still matters: it clears the down flag while the button stays
    // held.
    input.Advance();
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));

    input.Push(Event(Kind::MouseUp, 12, 22));
    input.Advance();
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_FALSE(input.GetMouseButton(0));
    input.Advance();
    EXPECT_FALSE(input.GetMouseButtonUp(0));
}

TEST(InputStateTest, PressAndReleaseInOneFrameAreSeenInTwoFrames) {
    InputState input;
    input.Push(Event(Kind::MouseDown, 1, 1));
    input.Push(Event(Kind::MouseUp, 5, 5));
    input.Push(Event(Kind::MouseMove, 9, 9));
    // This frame stops before the release, since applying it too would hide the press from callers
    // that poll. The move queued behind it waits as well, so x is still 1 and not 9.
    input.Advance();
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_FALSE(input.GetMouseButtonUp(0));
    EXPECT_EQ(input.mousePosition().x, 1);
    input.Advance();
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    EXPECT_EQ(input.mousePosition().x, 9);
    EXPECT_EQ(input.pendingEvents(), 0u);
}

TEST(InputStateTest, OtherButtonsAndBadButtonNumbers) {
    InputState input;
    input.Push(Event(Kind::MouseDown, 0, 0, 1));
    // A button number out of range is accepted by Push but has no effect, and asking for one reads
    // as not pressed.
    input.Push(Event(Kind::MouseDown, 0, 0, 7));
    input.Advance();
    EXPECT_TRUE(input.GetMouseButtonDown(1));
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    EXPECT_FALSE(input.GetMouseButtonDown(7));
    EXPECT_FALSE(input.GetMouseButtonDown(-1));
}

TEST(InputStateTest, TouchGoesThroughItsPhases) {
    InputState input;
    input.Push(Event(Kind::TouchDown, 100, 200, 4));
    input.Advance();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).fingerId, 4);

    input.Advance();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);

    input.Push(Event(Kind::TouchMove, 110, 190, 4));
    input.Push(Event(Kind::TouchMove, 130, 190, 4));
    input.Advance();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    // Both moves fall into one frame, so the delta spans them together: from (100, 200) to (130,
    // 190) is (30, -10).
    EXPECT_EQ(input.GetTouch(0).deltaPosition, (engine::Vector3{30, -10, 0}));

    input.Push(Event(Kind::TouchUp, 130, 190, 4));
    input.Advance();
    // A lifted finger stays listed for one frame so that its Ended phase can be seen, and is gone
    // after the next Advance.
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);

    input.Advance();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST(InputStateTest, CanceledTouchEndsAndMovesOfUnknownFingersAreIgnored) {
    InputState input;
    // Finger 9 never went down, so its move must not create a touch; only finger 1 is counted
    // below.
    input.Push(Event(Kind::TouchMove, 1, 1, 9));
    input.Push(Event(Kind::TouchDown, 5, 5, 1));
    input.Advance();
    input.Push(Event(Kind::TouchCancel, 6, 6, 1));
    input.Advance();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
    input.Advance();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST(InputStateTest, TapInOneFrameBeginsThenEnds) {
    InputState input;
    // A touch is split over two frames just like a mouse click, and the emulated button 0 goes
    // down and up along with it.
    input.Push(Event(Kind::TouchDown, 5, 5));
    input.Push(Event(Kind::TouchUp, 5, 5));
    input.Advance();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    input.Advance();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(input.GetMouseButtonUp(0));
}

TEST(InputStateTest, MouseFollowsTheFirstTouch) {
    InputState input;
    input.Push(Event(Kind::TouchDown, 100, 100, 0));
    input.Push(Event(Kind::TouchDown, 500, 500, 1));
    input.Advance();
    EXPECT_EQ(input.touchCount(), 2);
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_EQ(input.mousePosition().x, 100);

    input.Push(Event(Kind::TouchMove, 600, 600, 1));
    input.Push(Event(Kind::TouchMove, 150, 120, 0));
    input.Push(Event(Kind::MouseMove, 999, 999));  // the real mouse is overruled by the finger
    input.Advance();
    // Finger 1 moved first in the queue, but the mouse stays with finger 0, which touched first.
    EXPECT_EQ(input.mousePosition(), (engine::Vector3{150, 120, 0}));

    input.Push(Event(Kind::TouchUp, 150, 120, 0));
    input.Advance();
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    // The ended finger 0 still holds index 0 in this frame, so finger 1 is still found at index 1,
    // and it does not take over the mouse button.
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Stationary);
}

TEST(InputStateTest, SingleTouchIgnoresLaterFingers) {
    InputState input;
    input.SetMultiTouchEnabled(false);
    input.Push(Event(Kind::TouchDown, 1, 1, 0));
    input.Push(Event(Kind::TouchDown, 2, 2, 1));
    input.Advance();
    EXPECT_EQ(input.touchCount(), 1);
    // Finger 1 was turned away when it went down, so its later move and release must leave finger
    // 0 untouched.
    input.Push(Event(Kind::TouchMove, 3, 3, 1));
    input.Push(Event(Kind::TouchUp, 3, 3, 1));
    input.Advance();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
}

TEST(InputStateTest, OutOfRangeTouchIsDefault) {
    const InputState input;
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    // The default phase is Began, which looks like a fresh touch, so callers have to check
    // touchCount before they trust an index.
    EXPECT_EQ(input.GetTouch(-1).phase, TouchPhase::Began);
}

TEST(InputTest, EngineFrameAdvancesInjectedInput) {
    // Engine and Input are shared by the whole process, so both are reset before and after to keep
    // state from leaking between tests.
    engine::Engine::Instance().Reset();
    engine::Input::Reset();
    engine::Input::AttachToEngine();
    engine::Input::PushMouseDown(0, 40, 50);
    EXPECT_FALSE(engine::Input::GetMouseButtonDown(0));  // not before the next frame
    engine::Engine::Instance().Frame(1.0f / 60);
    EXPECT_TRUE(engine::Input::GetMouseButtonDown(0));
    engine::Engine::Instance().Frame(1.0f / 60);
    EXPECT_FALSE(engine::Input::GetMouseButtonDown(0));
    EXPECT_TRUE(engine::Input::GetMouseButton(0));
    // EXPECT failures do not stop the test, so this cleanup runs even when a check above fails.
    engine::Engine::Instance().Reset();
    engine::Input::Reset();
}

}  // namespace
