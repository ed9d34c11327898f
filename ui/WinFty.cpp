/*
 * Opens windows through a table that maps a window name to a function. Register<T>() stores a
 * function that calls FUIMgr's OpenWindow<T>, and the named operations below pass name, package,
 * component and data to Open, which looks up the name and forwards the rest. Registration has to
 * come before the first opening, and the names written here must equal the simple class names,
 * since Register<T>() uses those as keys.
 */
#include "ui/WinFty.h"

#include <map>

#include "engine/Log.h"

namespace Vyx {

namespace {

// A local static is built at its first use, so registering also works from static initialisers in
// other source files.
std::map<std::string, WinFty::Opener, std::less<>>& openers() {
    static std::map<std::string, WinFty::Opener, std::less<>> registered;
    return registered;
}

}  // namespace

void WinFty::Register(const std::string& windowName, Opener opener) {
    // Registering a name again replaces its earlier opener.
    openers().insert_or_assign(windowName, std::move(opener));
}

void WinFty::UnregisterAll() {
    openers().clear();
}

bool WinFty::IsRegistered(std::string_view windowName) {
    return openers().find(windowName) != openers().end();
}

FWindow* WinFty::Open(const std::string& windowName, std::string_view package,
                      std::string_view component, std::any userData) {
    const auto it = openers().find(windowName);
    if (it == openers().end()) {
        engine::Log::Error("WinFty: window " + windowName + " is not registered");
        return nullptr;
    }
    return it->second(package, component, std::move(userData));
}

FWindow* WinFty::OpenLoadingWindow() {
    return Open("LoadingWindow", "Loading", "loadingWindow");
}
FWindow* WinFty::OpenLoadingTipWindow() {
    return Open("LoadingTipWindow", "Loading", "loadingTipWindow");
}
FWindow* WinFty::OpenMainWindow() {
    return Open("MainWindow", "Main", "MainWindow");
}
FWindow* WinFty::OpenGameOverWindow() {
    return Open("GameOverWindow", "GameOver", "GameOverWindow");
}
FWindow* WinFty::OpenSettingWindow() {
    return Open("SettingWindow", "Setting", "SettingWindow");
}
FWindow* WinFty::OpenUnlockSkinWindow(int number) {
    // The std::any holds a plain int, and the receiving window has to cast to exactly that type.
    return Open("SkinUnlockWindow", "Skin", "SkinUnlockWindow", number);
}
FWindow* WinFty::OpenFreePropsWindow(const std::string& page) {
    // The std::any stores its own copy of the string, so the caller's may go away after the call.
    return Open("FreePropsWindow", "FreeProps", "FreePropsWindow", page);
}
FWindow* WinFty::OpenCubeCreatedWindow(int cubeNumber, bool isFrist) {
    // A window still on screen would get the new data without another OnShown, which is where the
    // data is read. With none registered, this call does nothing.
    FUIMgr::Instance().CloseWindow("CubeCreatedWindow");
    // CubeCreatedWindow casts to exactly this array type, so the two have to change together.
    return Open("CubeCreatedWindow", "CubeCreate", "CubeCreatedWindow",
                std::array<int, 2>{cubeNumber, isFrist ? 1 : 0});
}
FWindow* WinFty::OpenMaxCubeWindow() {
    return Open("MaxCubeWindow", "MaxCube", "MaxCubeWindow");
}
FWindow* WinFty::OpenStartGameWindow() {
    return Open("StartGameWindow", "StartGame", "StartGameWindow");
}
FWindow* WinFty::OpenEvaluateWindow(int openType) {
    return Open("EvaluateWindow", "Evaluate", "EvaluateWindow", openType);
}
FWindow* WinFty::OpenTestWindow() {
    return Open("TestWindow", "Test", "TestWindow");
}
FWindow* WinFty::OpenGuideWindow(gui::Vec2 pos) {
    return Open("GuideWindow", "Guide", "GuideWindow", pos);
}

}  // namespace Vyx
