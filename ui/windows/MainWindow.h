#pragma once

#include <memory>

#include "framework/EventData.h"
#include "game/powerups/Bomb.h"
#include "game/powerups/Magent.h"
#include "ui/FWindow.h"

namespace gui {
class GButton;
class GComponent;
class GTextField;
class GObject;
class Controller;
}  // namespace gui

namespace Vyx {

/// The play-screen overlay, kept for the whole run: score and best score, the operating hint,
/// the settings, skin and debug buttons and the bomb and magnet buttons.
class MainWindow : public FWindow {
public:
    FWindowType windowType() const override { return FWindowType::NotDestory; }

    /// Shows or hides the operating hint; it stays hidden while another window covers the lane.
    void SetOperateTipsActive(bool active);

protected:
    void OnInit() override;
    void OnShown() override;
    void OnHide() override;
    void OnUpdate() override;

private:
    void ShowOperateTips();
    bool CoveredByWindow() const;
    void AddEvent();
    void RemoveEvent();
    void OnScoreChange(const EventData& data);
    void OnShowOperateTips(const EventData& data);
    void UpdateScore();
    void OnClickSetting();
    void OnClickSkin();
    void OnClickTest();
    /// The bomb and magnet button logic is made once per run; hiding drops its subscriptions.
    void CreatePowerUps();
    void HidePowerUps();

    gui::GButton* btnSetting = nullptr;
    gui::GButton* btnSkin = nullptr;
    gui::GButton* btnTest = nullptr;
    gui::GComponent* scoreInfo = nullptr;
    gui::Controller* scoreCtl = nullptr;
    gui::GTextField* score = nullptr;
    gui::GTextField* bestScore = nullptr;
    gui::GObject* operateTips = nullptr;
    bool operateTipsWanted_ = false;
    std::unique_ptr<Bomb> _bomb;
    std::unique_ptr<Magent> _magent;
};

}  // namespace Vyx
