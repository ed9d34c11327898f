/*
 * Turns clicks on the settings buttons into changed settings, opened links or a restart. The
 * switches keep no state of their own: a switch handler reports the click, flips the value held by
 * Services or GameData, and then refreshSwitch reads all three values back into the pages. A
 * switch pointer may be null where the button or its controller is missing, and the helpers here
 * let that pass.
 */
#include "ui/windows/SettingWindow.h"

#include "data/GameData.h"
#include "engine/Log.h"
#include "game/play/CubeMgr.h"
#include "gui/Controller.h"
#include "gui/GButton.h"
#include "gui/UIConfig.h"
#include "ui/FGUIExt.h"
#include "ui/windows/WindowCallbacks.h"
#include "ui/windows/WindowServices.h"

namespace Vyx {

namespace {

gui::Controller* SwitchOf(gui::GButton* button) {
    return button != nullptr ? button->GetController("switch") : nullptr;
}

void ShowSwitch(gui::Controller* controller, bool on) {
    if (controller != nullptr) {
        controller->SetSelectedPage(on ? "on" : "off");
    }
}

}  // namespace

void SettingWindow::OnInit() {
    FWindow::OnInit();
    btn_music = FGUIExt::GetComponet<gui::GButton>(this, "btn_music");
    btn_shock = FGUIExt::GetComponet<gui::GButton>(this, "btn_shock");
    btn_sound = FGUIExt::GetComponet<gui::GButton>(this, "btn_sound");
    btn_confirm = FGUIExt::GetComponet<gui::GButton>(this, "btn_confirm");
    btn_restart_level = FGUIExt::GetComponet<gui::GButton>(this, "btn_restart_level");
    btn_privacy_policy = FGUIExt::GetComponet<gui::GButton>(this, "btn_privacy_policy");
    btn_terms_of_use = FGUIExt::GetComponet<gui::GButton>(this, "btn_terms_of_use");
    // The buttons must be looked up before this: SwitchOf on a pointer still at its initial null
    // gives null, and that switch would never change its page.
    ctl_music = SwitchOf(btn_music);
    ctl_shock = SwitchOf(btn_shock);
    ctl_sound = SwitchOf(btn_sound);

    Wire("btn_music", &SettingWindow::OnClickMusic);
    Wire("btn_sound", &SettingWindow::OnClickSound);
    Wire("btn_shock", &SettingWindow::OnClickShock);
    Wire("btn_privacy_policy", &SettingWindow::OnClickPrivacyPolicy);
    Wire("btn_terms_of_use", &SettingWindow::OnClickTermsOfUse);
    Wire("btn_restart_level", &SettingWindow::OnClickRestartLevel);
    Wire("btn_confirm", &SettingWindow::OnClickConfirm);

    // A switch button that flips its own page is put back to the stored state at once.
    for (gui::Controller* controller : {ctl_music, ctl_shock, ctl_sound}) {
        if (controller != nullptr) {
            controller->onChanged().Add(BindWindow(this, &SettingWindow::refreshSwitch));
        }
    }
}

void SettingWindow::Wire(const char* button, void (SettingWindow::*handler)()) {
    FGUIExt::AddButtonListener(this, button, BindWindow(this, handler));
}

void SettingWindow::InitLocalization() {
    // OnInit finds the controllers but sets no page; this call brings the switches in line with
    // the stored settings.
    refreshSwitch();
}

// Reads all three settings whichever one changed, so any switch handler or controller change can
// call it.
void SettingWindow::refreshSwitch() {
    ShowSwitch(ctl_music, Services::CanPlayBackgroundSound());
    ShowSwitch(ctl_shock, GameData::Instance().IsVibrate());
    ShowSwitch(ctl_sound, Services::CanPlayEffectSound());
}

void SettingWindow::OnClickMusic() {
    // The handlers report the numbers 1 to 7 under "c_setting"; a new button needs an unused one
    // to stay distinguishable.
    Services::Statics512("c_setting", 1);
    Services::SetCanPlayBackgroundSound(!Services::CanPlayBackgroundSound(), true);
    refreshSwitch();
}

void SettingWindow::OnClickSound() {
    Services::Statics512("c_setting", 2);
    // The setting is stored first because the volume line reads it back: sound that was on is now
    // off and gives 0.0, sound that was off gives 1.0.
    Services::SetCanPlayEffectSound(!Services::CanPlayEffectSound(), true);
    // The button sounds of every window play at this volume.
    gui::UIConfig::SetSoundVolume(Services::CanPlayEffectSound() ? 1.0f : 0.0f);
    refreshSwitch();
}

void SettingWindow::OnClickShock() {
    Services::Statics512("c_setting", 3);
    GameData& data = GameData::Instance();
    data.SetIsVibrate(!data.IsVibrate());
    refreshSwitch();
}

void SettingWindow::OnClickPrivacyPolicy() {
    Services::Statics512("c_setting", 4);
    Services::Jump2PrivacyCenter();
}

void SettingWindow::OnClickTermsOfUse() {
    Services::Statics512("c_setting", 5);
    Services::Jump2TermsUseCenter();
}

void SettingWindow::OnClickRestartLevel() {
    Services::Statics512("c_setting", 6);
    // The window closes in both cases; without a field the failure is logged and no game is
    // restarted.
    if (CubeMgr* field = CubeMgr::Instance()) {
        field->Restart(1);
    } else {
        engine::Log::Error("SettingWindow: no cube field to restart");
    }
    Close();
}

void SettingWindow::OnClickConfirm() {
    Services::Statics512("c_setting", 7);
    Close();
}

}  // namespace Vyx
