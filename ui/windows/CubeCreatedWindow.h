#pragma once

#include <memory>

#include "ui/FWindow.h"
#include "ui/windows/UiCubeModel.h"

namespace gui {
class Controller;
class GButton;
class GGraph;
class GLabel;
class GObject;
}  // namespace gui

namespace Vyx::CubeCreate {

/// Celebrates a milestone cube: offers a bomb or a magnet (one free, two for a rewarded ad), or,
/// the first time a skin's cube is made, announces the skin.
class CubeCreatedWindow : public FWindow {
public:
    int CubeNumber() const { return _cubeNumber; }
    bool isUnlockSkin() const { return _isUnlockSkin; }
    bool isBmob() const { return _isBmob; }
    bool canClickNo() const { return _canClickNo; }
    const UiCubeModel& cubeModel() const { return _model; }

    void OnClickYes();
    void OnClickNo();

protected:
    void OnInit() override;
    void OnShown() override;
    void OnHide() override;

private:
    void ReadOpeningData();
    void ShowPowerUpOffer();
    void ShowCubeMode();
    void ShowTips();
    void SelectType(const char* page);
    void OnNoReady();
    /// The ad paid out while the window is open: it closes without the interstitial.
    void OnAdReward();

    gui::GButton* _btnYes = nullptr;
    gui::GButton* _bntNo = nullptr;
    gui::GObject* _cubeName = nullptr;
    gui::Controller* _typeCtl = nullptr;
    gui::Controller* _yesTypeCtl = nullptr;
    gui::Controller* _tipsCtl = nullptr;
    gui::GGraph* _graph = nullptr;
    gui::GLabel* _tipsLabel = nullptr;
    int _cubeNumber = 0;
    bool _isFrist = false;
    bool _isBmob = false;
    bool _isUnlockSkin = false;
    bool _hadClick = false;
    bool _clickNo = false;
    bool _hasReward = false;
    bool _canClickNo = false;
    /// The two power-ups a watched ad earns are owed even when the reward arrives after the
    /// window closed; a decline meanwhile has paid one of them.
    std::shared_ptr<bool> _adPaid = std::make_shared<bool>(false);
    std::shared_ptr<int> _given = std::make_shared<int>(0);
    UiCubeModel _model;
};

}  // namespace Vyx::CubeCreate
