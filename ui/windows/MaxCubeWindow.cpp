/*
 * Creates a scene effect when the window opens, shows it inside the interface and destroys it when
 * the window hides, so OnShown and OnHide must stay paired. The button btnGreat closes the window
 * and, in skin set 5, goes on to the unlock window.
 */
#include "ui/windows/MaxCubeWindow.h"

#include <memory>

#include "data/GameData.h"
#include "data/SkinMgr.h"
#include "engine/Object.h"
#include "engine/Prefabs.h"
#include "gui/GGraph.h"
#include "gui/GoWrapper.h"
#include "ui/FGUIExt.h"
#include "ui/WinFty.h"
#include "ui/windows/WindowCallbacks.h"

namespace Vyx {

void MaxCubeWindow::OnInit() {
    FWindow::OnInit();
    FGUIExt::AddButtonListener(this, "btnGreat", BindWindow(this, &MaxCubeWindow::onClickGreat));
}

void MaxCubeWindow::OnShown() {
    FWindow::OnShown();
    engine::GameObject* fx = engine::Prefabs::Instantiate("caipiao");
    // Without the effect the window still opens; _fx stays empty and OnHide finds nothing to
    // destroy.
    if (fx == nullptr) {
        return;
    }
    _fx = engine::Ref<engine::GameObject>(fx);
    if (auto* graph = FGUIExt::GetComponet<gui::GGraph>(this, "fxRoot")) {
        graph->SetNativeObject(std::make_shared<gui::GoWrapper>(*fx));
    }
}

void MaxCubeWindow::OnHide() {
    FWindow::OnHide();
    // The effect lives in the scene; it goes with the window.
    if (engine::GameObject* fx = _fx.Get()) {
        engine::Destroy(*fx);
    }
    _fx = {};
}

void MaxCubeWindow::onClickGreat() {
    Close();
    if (GameData::Instance().SkinConfig() != 5) {
        return;
    }
    const auto skins = UI::Skin::SkinMgr::GetSkinList();
    // The last skin in the list supplies the number; back() needs a non-empty list.
    if (!skins.empty()) {
        WinFty::OpenUnlockSkinWindow(skins.back().UnlockNumber());
    }
}

}  // namespace Vyx
