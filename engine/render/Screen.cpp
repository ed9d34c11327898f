/*
 * Keeps the screen's size and safe area in one function-local static, built on first use, which
 * the accessors read and write.
 */
#include "engine/render/Screen.h"

namespace engine {

namespace {

struct State {
    int width = 1080;
    int height = 1920;
    Screen::SafeArea safeArea{0, 0, 1080, 1920};
};

State& state() {
    static State s;
    return s;
}

}  // namespace

int Screen::width() {
    return state().width;
}
int Screen::height() {
    return state().height;
}

void Screen::SetSize(int width, int height) {
    if (width < 1 || height < 1) {
        return;
    }
    state().width = width;
    state().height = height;
    // Any earlier safe area is dropped here, so SetSafeArea has to come after SetSize.
    state().safeArea = {0, 0, static_cast<float>(width), static_cast<float>(height)};
}

Screen::SafeArea Screen::safeArea() {
    return state().safeArea;
}
void Screen::SetSafeArea(SafeArea area) {
    state().safeArea = area;
}

}  // namespace engine
