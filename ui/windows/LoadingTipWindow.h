#pragma once

#include <functional>

#include "ui/FWindow.h"

namespace Vyx::UI::Loading {

/// The consent prompt shown when loading ends with the agreement box unticked.
class LoadingTipWindow : public FWindow {
public:
    /// What accepting does.
    std::function<void()> onYesClick;

protected:
    void OnInit() override;

private:
    void ClickOK();
    void ClickCancle();
};

}  // namespace Vyx::UI::Loading
