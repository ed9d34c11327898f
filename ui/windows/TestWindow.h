#pragma once

#include <functional>
#include <string>

#include "ui/FWindow.h"

namespace gui {
class GButton;
class GList;
}  // namespace gui

namespace Vyx {

/// The debug panel of builds with the SDK log switch on: cubes of a chosen number, the game-over,
/// start-game and rating windows, scores, power-up stocks and the open and banner ads. Every
/// button closes the window as part of its action.
class TestWindow : public FWindow {
public:
    using Handler = std::function<void()>;

protected:
    void OnInit() override;
    void OnShown() override;

private:
    void sendCube(int cubeNumber);
    void addTestBtn(const std::string& title, Handler handler);
    void addTestBtn2(const std::string& title, Handler handler);
    void AddButton(const char* url, const std::string& title, Handler handler);
    /// Closes first, then acts: the action may open another window.
    void CloseThen(const std::string& title, Handler action);
    void AddWindowButtons();
    void AddDataButtons();
    void AddAdButtons();

    gui::GList* _list = nullptr;
    gui::GButton* _close = nullptr;
};

}  // namespace Vyx
