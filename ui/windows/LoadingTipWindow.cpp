/*
 * Wires the consent prompt: accepting runs the opener's callback and closes, while declining
 * closes and, except on iOS, quits the app.
 */
#include "ui/windows/LoadingTipWindow.h"

#include <utility>

#include "ui/FGUIExt.h"
#include "ui/windows/WindowServices.h"

namespace Vyx::UI::Loading {

void LoadingTipWindow::OnInit() {
    FWindow::OnInit();
    FGUIExt::AddButtonListener(this, "text_note/policyBtn", [] { Services::Jump2PrivacyCenter(); });
    FGUIExt::AddButtonListener(this, "text_note/termsBtn", [] { Services::Jump2TermsUseCenter(); });
    FGUIExt::AddButtonListener(this, "m_btnYes", [this] { ClickOK(); });
    FGUIExt::AddButtonListener(this, "m_btnNo", [this] { ClickCancle(); });
    FGUIExt::AddButtonListener(this, "m_btnClose", [this] { ClickCancle(); });
}

void LoadingTipWindow::ClickOK() {
    // Moved into a local and cleared first, so a second click cannot run it again and it stays
    // alive whatever the call does to this window.
    const std::function<void()> accepted = std::move(onYesClick);
    onYesClick = nullptr;
    if (accepted) {
        accepted();
    }
    Close();
}

void LoadingTipWindow::ClickCancle() {
    Close();  // destroys this window
    if (!Services::IsIos()) {
        Services::QuitApp();
    }
}

}  // namespace Vyx::UI::Loading
