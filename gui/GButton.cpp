/*
 * Turns the pressed and selected state into a page of the controller "button". SetPressed and
 * SetSelected ignore an unchanged value, otherwise store it and call UpdateState; SetSelected
 * raises onChanged only after that.
 */
#include "gui/GButton.h"

#include "gui/Controller.h"
#include "gui/UIConfig.h"

namespace gui {

void GButton::SetSelected(bool selected) {
    if (selected == selected_) {
        return;
    }
    selected_ = selected;
    UpdateState();
    EventContext context;
    context.type = "onChanged";
    context.sender = this;
    context.initiator = this;
    onChanged_.Call(context);
}

void GButton::SetPressed(bool pressed) {
    if (pressed == pressed_) {
        return;
    }
    pressed_ = pressed;
    UpdateState();
}

void GButton::SetEnabled(bool enabled) {
    SetGrayed(!enabled);
    SetTouchable(enabled);
    // A button disabled while held down would otherwise stay pressed.
    if (!enabled) {
        SetPressed(false);
    }
}

void GButton::HandleClick() {
    UIConfig::PlaySound(sound_, soundVolumeScale_);
    if (mode_ == ButtonMode::Check && changeStateOnClick_) {
        SetSelected(!selected_);
    }
}

void GButton::UpdateState() {
    Controller* state = GetController("button");
    if (state == nullptr) {
        return;
    }
    const char* page = (pressed_ || selected_) ? "down" : "up";
    // Asked first because SetSelectedPage would log a warning for a missing page.
    if (state->HasPage(page)) {
        state->SetSelectedPage(page);
    }
}

}  // namespace gui
