#include <gtest/gtest.h>

#include "app/InjectedPointer.h"

namespace cl::app {
namespace {

struct Seen {
    bool pressed;
    bool dragged;
    bool released;
};

void ExpectFrame(const InjectedPointer& pointer, Seen seen, const char* when) {
    const Vyx::PointerFrame frame = pointer.Current();
    EXPECT_EQ(frame.pressed, seen.pressed) << when;
    EXPECT_EQ(frame.dragged, seen.dragged) << when;
    EXPECT_EQ(frame.released, seen.released) << when;
}

// Touch input acts on one of press, drag and release per frame; a finger that stays down between
// script lines must read as held, and a lifted one as nothing.
TEST(InjectedPointerTest, PressHoldMoveReleaseOverFrames) {
    InjectedPointer pointer;
    ExpectFrame(pointer, {false, false, false}, "before any event");
    pointer.Queue(PointerPhase::Down, 540, 1500);
    ExpectFrame(pointer, {true, false, false}, "press frame");
    EXPECT_FLOAT_EQ(pointer.Current().position.x, 540.0f);
    EXPECT_FLOAT_EQ(pointer.Current().position.y, 420.0f);  // screen pixels count from the bottom
    pointer.EndFrame();
    ExpectFrame(pointer, {false, true, false}, "held, not moved");
    pointer.Queue(PointerPhase::Move, 700, 1500);
    ExpectFrame(pointer, {false, true, false}, "move frame");
    EXPECT_FLOAT_EQ(pointer.Current().position.x, 700.0f);
    pointer.EndFrame();
    pointer.Queue(PointerPhase::Up, 700, 1500);
    ExpectFrame(pointer, {false, false, true}, "release frame");
    pointer.EndFrame();
    ExpectFrame(pointer, {false, false, false}, "after the release");
}

// A key's first slide puts the finger down and moves it in the same frame: the press must not be
// lost, or the held cube jumps by the distance from wherever the last touch ended.
TEST(InjectedPointerTest, PressAndMoveInOneFrameReadAsPress) {
    InjectedPointer pointer;
    pointer.Queue(PointerPhase::Down, 540, 1500);
    pointer.Queue(PointerPhase::Move, 528, 1500);
    ExpectFrame(pointer, {true, true, false}, "press and move frame");
    EXPECT_FLOAT_EQ(pointer.Current().position.x, 528.0f);
    pointer.EndFrame();
    pointer.Queue(PointerPhase::Move, 516, 1500);
    ExpectFrame(pointer, {false, true, false}, "next move");
}

TEST(InjectedPointerTest, MoveWithoutPressIsNoDrag) {
    InjectedPointer pointer;
    pointer.Queue(PointerPhase::Move, 10, 10);
    ExpectFrame(pointer, {false, false, false}, "hover");
}

}  // namespace
}  // namespace cl::app
