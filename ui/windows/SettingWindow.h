#pragma once

#include "ui/FWindow.h"

namespace gui {
class Controller;
class GButton;
}  // namespace gui

namespace Vyx {

/// Music, vibration and sound switches, restart, the privacy and terms links and a confirm
/// button. The switches always show the stored settings.
class SettingWindow : public FWindow {
public:
    void OnClickMusic();
    void OnClickSound();
    void OnClickShock();
    void OnClickPrivacyPolicy();
    void OnClickTermsOfUse();
    void OnClickRestartLevel();
    void OnClickConfirm();

protected:
    void OnInit() override;
    void InitLocalization() override;

private:
    void refreshSwitch();
    void Wire(const char* button, void (SettingWindow::*handler)());

    gui::GButton* btn_music = nullptr;
    gui::GButton* btn_shock = nullptr;
    gui::GButton* btn_sound = nullptr;
    gui::GButton* btn_confirm = nullptr;
    gui::GButton* btn_restart_level = nullptr;
    gui::GButton* btn_privacy_policy = nullptr;
    gui::GButton* btn_terms_of_use = nullptr;
    gui::Controller* ctl_music = nullptr;
    gui::Controller* ctl_shock = nullptr;
    gui::Controller* ctl_sound = nullptr;
};

}  // namespace Vyx
