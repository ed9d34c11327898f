/*
 * Opening starts in the header's OpenWindow template: when no window is held under the class name,
 * it loads the package, creates the object and passes it to Register, or to CreationFailed; Show
 * then completes the opening. CloseWindow goes the other way, destroying or hiding by window type.
 * Two maps keyed by window name share the state, one holding the windows and one the package each
 * of them took, so a package can be released by window name alone. Hidden windows stay in the
 * first map, which is why IsOpen also asks whether the window is showing.
 */
#include "ui/FUIMgr.h"

#include <utility>

#include "engine/Log.h"
#include "framework/EventKey.h"
#include "framework/EventManager.h"
#include "gui/GRoot.h"
#include "ui/FUIPackage.h"

namespace Vyx {

void FUIMgr::Register(const std::string& windowName, std::shared_ptr<FWindow> window) {
    FitToRoot(*window);
    m_OpenedWindowDic.insert_or_assign(windowName, std::move(window));
}

namespace {

/// A window's full-size backdrops (its dimming or background) reach the screen's edges where the
/// screen is wider or taller than the root; a backdrop smaller than the root is the window's own.
void MarkBackdrops(FWindow& window) {
    if (window.width() < gui::GRoot::kDesignWidth || window.height() < gui::GRoot::kDesignHeight) {
        return;
    }
    for (const auto& child : window.children()) {
        // Edges count as covered, and so does overshoot: in a window 750 wide, a child at x -10
        // with width 770 ends at 760 and passes, while one at x 5 fails however wide it is.
        const bool covers = child->x() <= 0.0f && child->y() <= 0.0f &&
                            child->x() + child->width() >= window.width() &&
                            child->y() + child->height() >= window.height();
        // Only direct children are tested, and a child that is itself a component is left alone
        // even when it covers the window.
        if (covers && child->asCom() == nullptr) {
            child->SetBleeds(true);
        }
    }
}

}  // namespace

void FUIMgr::FitToRoot(FWindow& window) {
    gui::GRoot& root = gui::GRoot::inst();
    // lock() gives an empty handle when no shared_ptr owns the root, where shared_from_this()
    // would throw.
    const auto rootHandle = std::static_pointer_cast<gui::GObject>(root.weak_from_this().lock());
    // Relations are set once, at creation: a window reopened keeps following the root.
    if (window.windowSize() == FWindowSize::Center) {
        window.Center();
        window.AddRelation(rootHandle, gui::RelationType::Center);
    } else {
        window.SetSize(root.width(), root.height());
        window.AddRelation(rootHandle, gui::RelationType::Size);
    }
    // Has to follow the sizing above, because children are measured against the window's current
    // size.
    MarkBackdrops(window);
}

FWindow* FUIMgr::Show(const std::string& windowName, std::any userData, Action closeCallback,
                      Action openCallback) {
    const auto it = m_OpenedWindowDic.find(windowName);
    // The name must be registered by now, which OpenWindow ensures. The copied pointer keeps the
    // window alive during the calls below, even if a callback or listener closes it.
    const std::shared_ptr<FWindow> window = it->second;
    // Data and callbacks go in before Show, because OnShown runs OpenCallback and subclasses read
    // userData there.
    window->userData = std::move(userData);
    window->OpenCallback = std::move(openCallback);
    window->CloseCallback = std::move(closeCallback);
    window->Show();
    EventManager::TriggerEvent(EventKey::OpenWindow, windowName);
    return window.get();
}

void FUIMgr::CreationFailed(const std::string& windowName, std::string_view packageName,
                            std::string_view componentName) {
    engine::Log::Error("FUIMgr: window " + windowName + " cannot be created from ui://" +
                       std::string(packageName) + "/" + std::string(componentName));
    // Gives back the reference LoadPackage took just before the creation was tried.
    UnloadPackage(windowName);
}

void FUIMgr::CloseWindow(const std::string& windowName) {
    const auto it = m_OpenedWindowDic.find(windowName);
    if (it == m_OpenedWindowDic.end()) {
        return;
    }
    const std::shared_ptr<FWindow> window = it->second;
    if (window->windowType() == FWindowType::PopUp) {
        window->Dispose();  // leaves the screen first: OnHide runs
        // Searched again because OnHide may have opened or closed windows, leaving the first
        // iterator invalid. The pointer comparison spares a different window registered under the
        // same name meanwhile.
        const auto again = m_OpenedWindowDic.find(windowName);
        if (again != m_OpenedWindowDic.end() && again->second == window) {
            m_OpenedWindowDic.erase(again);
        }
        UnloadPackage(windowName);
    } else {
        // The map entry and the package reference both stay, so the next OpenWindow skips loading
        // and creation.
        window->Hide();
    }
    EventManager::TriggerEvent(EventKey::CloseWindow, windowName);
}

void FUIMgr::DestroyAll() {
    // Taken out first: a window's OnHide may open others while it goes; those go next round
    // (a bounded number, so a window that reopens itself cannot hold the exit).
    constexpr int kRounds = 8;
    for (int round = 0; round < kRounds && !m_OpenedWindowDic.empty(); ++round) {
        // Windows opened during the loop land in the emptied member, not in the map being walked,
        // so the iteration stays valid.
        auto windows = std::exchange(m_OpenedWindowDic, {});
        for (auto& [name, window] : windows) {
            window->Dispose();
            UnloadPackage(name);
        }
    }
}

// Being in the map is enough here: CloseWindow removes pop-ups instead of hiding them.
bool FUIMgr::HasPopUpWindow() const {
    for (const auto& [name, window] : m_OpenedWindowDic) {
        if (window->windowType() == FWindowType::PopUp) {
            return true;
        }
    }
    return false;
}

FWindow* FUIMgr::Get(std::string_view windowName) const {
    const auto it = m_OpenedWindowDic.find(windowName);
    return it == m_OpenedWindowDic.end() ? nullptr : it->second.get();
}

bool FUIMgr::IsOpen(std::string_view windowName) const {
    const FWindow* window = Get(windowName);
    return window != nullptr && window->isShowing();
}

void FUIMgr::LoadPackage(const std::string& windowName, std::string_view packageName) {
    // Passing true lets the package unload once its last user has released it.
    FUIPackage::AddPackage(packageName, true);
    m_UseWindowPackageDic.try_emplace(windowName, std::string(packageName));
}

void FUIMgr::UnloadPackage(const std::string& windowName) {
    const auto it = m_UseWindowPackageDic.find(windowName);
    if (it == m_UseWindowPackageDic.end()) {
        return;
    }
    // Copied because erasing the entry destroys the string. With the entry gone, a second call for
    // this window releases nothing.
    const std::string packageName = it->second;
    m_UseWindowPackageDic.erase(it);
    FUIPackage::RemovePackage(packageName);
}

}  // namespace Vyx
