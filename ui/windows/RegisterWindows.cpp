#include "ui/windows/RegisterWindows.h"

#include "ui/WinFty.h"
#include "ui/windows/GameOverWindow.h"
#include "ui/windows/LoadingTipWindow.h"
#include "ui/windows/LoadingWindow.h"
#include "ui/windows/MainWindow.h"

namespace Vyx {

void RegisterWindows() {
    WinFty::Register<MainWindow>();
    WinFty::Register<GameOverWindow>();
    WinFty::Register<UI::Loading::LoadingWindow>();
    WinFty::Register<UI::Loading::LoadingTipWindow>();
}

}  // namespace Vyx
