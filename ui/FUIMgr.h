#pragma once

#include <any>
#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "framework/Singleton.h"
#include "gui/UIPackage.h"
#include "ui/FWindow.h"

namespace Vyx {

/// Opens windows by class from their UI packages, keeps the open ones by name, closes them and
/// announces each opening and closing as "OpenWindow"/"CloseWindow" with the window's name.
class FUIMgr : public Singleton<FUIMgr> {
public:
    using Action = std::function<void()>;

    template <class T>
    T* OpenWindow(std::string_view packageName, std::string_view componentName) {
        return OpenWindow<T>(packageName, componentName, std::any{}, nullptr, nullptr);
    }
    template <class T>
    T* OpenWindow(std::string_view packageName, std::string_view componentName, std::any userData) {
        return OpenWindow<T>(packageName, componentName, std::move(userData), nullptr, nullptr);
    }
    template <class T, class F>
    requires std::invocable<F&> T* OpenWindow(std::string_view packageName,
                                              std::string_view componentName, F closeCallback) {
        return OpenWindow<T>(packageName, componentName, std::any{}, Action(closeCallback),
                             nullptr);
    }
    /// Creates the window when it has no object yet, sizes it, sets its data and callbacks,
    /// shows it (OnInit at its first showing, OnShown when it was not on screen) and raises
    /// "OpenWindow". Null, with a logged error, when the component cannot be created.
    template <class T>
    T* OpenWindow(std::string_view packageName, std::string_view componentName, std::any userData,
                  Action closeCallback, Action openCallback) {
        static_assert(std::derived_from<T, FWindow>);
        const std::string& windowName = SimpleClassName(typeid(T));
        if (Get(windowName) == nullptr) {
            LoadPackage(windowName, packageName);
            auto created = gui::UIPackage::CreateObjectAs<T>(packageName, componentName);
            if (!created) {
                CreationFailed(windowName, packageName, componentName);
                return nullptr;
            }
            Register(windowName, std::move(created));
        }
        FWindow* window = Show(windowName, std::move(userData), std::move(closeCallback),
                               std::move(openCallback));
        return dynamic_cast<T*>(window);
    }

    /// Destroys a pop-up (after its OnHide) and releases its package, or hides the kept window;
    /// then raises "CloseWindow". An unknown name does nothing.
    void CloseWindow(const std::string& windowName);
    void CloseWindow(const FWindow& window) { CloseWindow(window.Name()); }

    /// Destroys every window, kept ones too (each leaves the screen first), and releases their
    /// packages. For the end of the run, while the services the windows call still exist.
    void DestroyAll();

    bool HasPopUpWindow() const;
    FWindow* Get(std::string_view windowName) const;
    template <class T>
    T* Get() const {
        return dynamic_cast<T*>(Get(SimpleClassName(typeid(T))));
    }
    /// Registered and on screen.
    bool IsOpen(std::string_view windowName) const;

    void LoadPackage(const std::string& windowName, std::string_view packageName);
    void UnloadPackage(const std::string& windowName);

private:
    friend class Singleton<FUIMgr>;
    FUIMgr() = default;

    void Register(const std::string& windowName, std::shared_ptr<FWindow> window);
    FWindow* Show(const std::string& windowName, std::any userData, Action closeCallback,
                  Action openCallback);
    void CreationFailed(const std::string& windowName, std::string_view packageName,
                        std::string_view componentName);
    static void FitToRoot(FWindow& window);

    std::map<std::string, std::string, std::less<>> m_UseWindowPackageDic;
    std::map<std::string, std::shared_ptr<FWindow>, std::less<>> m_OpenedWindowDic;
};

}  // namespace Vyx
