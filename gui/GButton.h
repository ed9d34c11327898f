#pragma once

#include <string>

#include "gui/GLabel.h"

namespace gui {

enum class ButtonMode { Common, Check };

/// A pressable label. Its controller "button" (pages "up", "down", ...) follows the pressed and
/// selected state; a Check button flips its selection at each click. The click sound plays at
/// the global UI sound volume. Disabled buttons are grayed and untouchable.
class GButton : public GLabel {
public:
    ButtonMode mode() const { return mode_; }
    void SetMode(ButtonMode mode) { mode_ = mode; }

    bool selected() const { return selected_; }
    /// Raises onChanged when the selection changes.
    void SetSelected(bool selected);
    /// Whether a click flips a Check button (on by default).
    bool changeStateOnClick() const { return changeStateOnClick_; }
    void SetChangeStateOnClick(bool change) { changeStateOnClick_ = change; }

    bool pressed() const { return pressed_; }
    void SetPressed(bool pressed);

    bool enabled() const { return !grayed() && touchable(); }
    void SetEnabled(bool enabled);

    const std::string& sound() const { return sound_; }
    void SetSound(std::string sound) { sound_ = std::move(sound); }
    float soundVolumeScale() const { return soundVolumeScale_; }
    void SetSoundVolumeScale(float scale) { soundVolumeScale_ = scale; }

    EventListener& onChanged() { return onChanged_; }

    /// What a click does to the button itself (toggle, sound); GRoot calls it before the click
    /// event reaches the handlers.
    void HandleClick();

    bool DrawsSomething() const override { return true; }

private:
    void UpdateState();

    ButtonMode mode_ = ButtonMode::Common;
    bool selected_ = false;
    bool pressed_ = false;
    bool changeStateOnClick_ = true;
    std::string sound_;
    float soundVolumeScale_ = 1.0f;
    EventListener onChanged_;
};

}  // namespace gui
