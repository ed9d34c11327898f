/*
 * Builds a list of buttons that act directly on the running game: creating cubes, opening windows,
 * resetting scores, adding power-ups and driving ads. OnShown adds them group by group, and each
 * button is made in AddButton, which creates the list item and attaches the handler. The data and
 * ad buttons go through CloseThen, which closes the window before acting.
 */
#include "ui/windows/TestWindow.h"

#include <array>

#include "data/GameData.h"
#include "data/ItemType.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "game/play/Cube.h"
#include "game/play/CubeMgr.h"
#include "gui/GButton.h"
#include "gui/GList.h"
#include "ui/FGUIExt.h"
#include "ui/WinFty.h"
#include "ui/windows/WindowCallbacks.h"
#include "ui/windows/WindowServices.h"

namespace Vyx {

namespace {

// Powers of two from 2^8 to 2^19, each of which gets a button. The 12 must match the count: a
// smaller size does not compile, and a larger one adds zeros that would become buttons too.
constexpr std::array<int, 12> kCubeNumbers = {256,   512,   1024,  2048,   4096,   8192,
                                              16384, 32768, 65536, 131072, 262144, 524288};

}  // namespace

void TestWindow::OnInit() {
    FWindow::OnInit();
    _list = FGUIExt::GetComponet<gui::GList>(this, "list");
    _close = FGUIExt::AddButtonListener(this, "close", BindWindow(this, [this] { Close(); }));
}

void TestWindow::OnShown() {
    FWindow::OnShown();
    for (const int number : kCubeNumbers) {
        sendCube(number);
    }
    AddWindowButtons();
    AddDataButtons();
    AddAdButtons();
}

void TestWindow::sendCube(int cubeNumber) {
    // The number is captured by value, since the click comes after the loop in OnShown has ended.
    // The button for 1024 creates a cube of 1024, provided there is a field.
    addTestBtn2(Cube::CubeNumber2Name(cubeNumber), BindWindow(this, [this, cubeNumber] {
                    Close();
                    if (CubeMgr* field = CubeMgr::Instance()) {
                        field->CreateCube(ItemType::Cube, cubeNumber);
                    }
                }));
}

void TestWindow::AddWindowButtons() {
    addTestBtn("结束游戏", BindWindow(this, [this] {
                   // The two handlers here open the next window before closing this one, the
                   // reverse of CloseThen.
                   WinFty::OpenGameOverWindow();
                   Close();
               }));
    addTestBtn("阵型开局", BindWindow(this, [this] {
                   WinFty::OpenStartGameWindow();
                   Close();
               }));
}

void TestWindow::AddDataButtons() {
    CloseThen("清除分数", [] { GameData::Instance().SetScore(0); });
    CloseThen("清除最高记录", [] { GameData::Instance().SetBestScore(0); });
    CloseThen("炸弹+10", [] {
        GameData& data = GameData::Instance();
        data.SetBombCount(SaturatedAdd(data.BombCount(), 10));
    });
    CloseThen("磁铁+10", [] {
        GameData& data = GameData::Instance();
        data.SetMagentCount(SaturatedAdd(data.MagentCount(), 10));
    });
    // An odd random number passes 2 and an even one passes 1: 7 % 2 is 1, so 7 gives 2.
    CloseThen("评分引导",
              [] { WinFty::OpenEvaluateWindow(engine::Random::NextUInt() % 2 == 1 ? 2 : 1); });
}

void TestWindow::AddAdButtons() {
    CloseThen("加载开屏广告", [] { Services::LoadOpenAd(); });
    CloseThen("展示开屏广告", [] { Services::ShowOpenAd(); });
    CloseThen("隐藏Banner", [] { Services::SetBannerVisible(false); });
    CloseThen("显示Banner", [] { Services::SetBannerVisible(true); });
}

// The action runs after Close, so it should not depend on the window; the actions given here
// capture nothing.
void TestWindow::CloseThen(const std::string& title, Handler action) {
    addTestBtn(title, BindWindow(this, [this, action = std::move(action)] {
                   Close();
                   action();
               }));
}

void TestWindow::addTestBtn(const std::string& title, Handler handler) {
    AddButton("ui://Test/btnTest", title, std::move(handler));
}

void TestWindow::addTestBtn2(const std::string& title, Handler handler) {
    AddButton("ui://Test/btnTest2", title, std::move(handler));
}

// Without a list nothing is added. An item that cannot be created, or is not a button, is logged
// and skipped, so the buttons after it are still added.
void TestWindow::AddButton(const char* url, const std::string& title, Handler handler) {
    if (_list == nullptr) {
        return;
    }
    gui::GObject* created = _list->AddItemFromPool(url);
    gui::GButton* button = created != nullptr ? created->asButton() : nullptr;
    if (button == nullptr) {
        engine::Log::Error(std::string("TestWindow: cannot create ") + url);
        return;
    }
    button->SetTitle(title);
    button->onClick().Add(std::move(handler));
}

}  // namespace Vyx
