#pragma once

#include "ui/FWindow.h"
#include "ui/windows/UiCubeModel.h"

namespace gui {
class GButton;
class GGraph;
class GObject;
}  // namespace gui

namespace Vyx::StartGame {

/// After a lost game, for players whose largest cube is 2048 or more: a rewarded ad starts the
/// next game with head-start cubes of half that number.
class StartGameWindow : public FWindow {
public:
    /// Half the largest cube ever; a quarter when half would be the largest cube there is.
    static int OfferedNumber();

    const UiCubeModel& cubeModel() const { return _model; }

    void OnClickYes();
    void OnClickNo();
    void OnAdReward();

protected:
    void OnInit() override;
    void OnShown() override;
    void OnHide() override;

private:
    static void Restart(int matrixType);

    gui::GButton* _btnYes = nullptr;
    gui::GButton* _btnNo = nullptr;
    gui::GObject* _title = nullptr;
    gui::GObject* _cubName = nullptr;
    gui::GGraph* _graph = nullptr;
    bool _done = false;
    UiCubeModel _model;
};

}  // namespace Vyx::StartGame
