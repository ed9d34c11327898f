#pragma once

#include <any>
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "gui/Geometry.h"
#include "ui/FUIMgr.h"

namespace Vyx {

/// One open operation per window. The package and component of each window are fixed here;
/// the window classes register themselves (Register<T>()) so that callers of these operations
/// need not link the windows. An operation whose window is not registered logs an error and
/// answers null.
class WinFty {
public:
    /// Opens a window with its package, component and opening data.
    using Opener = std::function<FWindow*(std::string_view package, std::string_view component,
                                          std::any userData)>;

    template <class T>
    static void Register() {
        Register(SimpleClassName(typeid(T)),
                 [](std::string_view package, std::string_view component, std::any data) {
                     return FUIMgr::Instance().OpenWindow<T>(package, component, std::move(data));
                 });
    }
    static void Register(const std::string& windowName, Opener opener);
    static void UnregisterAll();
    /// Whether the window class of that name has registered its opener.
    static bool IsRegistered(std::string_view windowName);

    static FWindow* OpenLoadingWindow();
    static FWindow* OpenLoadingTipWindow();
    static FWindow* OpenMainWindow();
    static FWindow* OpenGameOverWindow();
    static FWindow* OpenSettingWindow();
    static FWindow* OpenUnlockSkinWindow(int number);
    static FWindow* OpenFreePropsWindow(const std::string& page);
    /// Closes an open "CubeCreatedWindow" first; the data is {cubeNumber, isFrist ? 1 : 0}.
    static FWindow* OpenCubeCreatedWindow(int cubeNumber, bool isFrist);
    static FWindow* OpenMaxCubeWindow();
    static FWindow* OpenStartGameWindow();
    static FWindow* OpenEvaluateWindow(int openType);
    static FWindow* OpenTestWindow();
    static FWindow* OpenGuideWindow(gui::Vec2 pos);

private:
    static FWindow* Open(const std::string& windowName, std::string_view package,
                         std::string_view component, std::any userData = {});
};

}  // namespace Vyx
