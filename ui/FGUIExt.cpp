/*
 * Finds UI children by name and attaches click handlers to buttons. The path overloads of
 * AddButtonListener search through FindByPath, the others take the component itself, and all of
 * them end in Wire, which hands back the button or null.
 */
#include "ui/FGUIExt.h"

#include "engine/Log.h"

namespace Vyx {

gui::GObject* FGUIExt::FindByPath(gui::GComponent* component, std::string_view path) {
    gui::GComponent* place = component;
    std::string_view rest = path;
    while (place != nullptr) {
        const auto slash = rest.find('/');
        // Without a slash the substring is the whole rest, so the last step uses the same call:
        // "a/b" looks up "a", then "b" inside it.
        gui::GObject* child = place->GetChild(rest.substr(0, slash));
        if (child == nullptr) {
            break;
        }
        if (slash == std::string_view::npos) {
            return child;
        }
        // A step that is not a component makes `place` null, which ends the loop and leads to the
        // error below.
        place = child->asCom();
        rest.remove_prefix(slash + 1);
    }
    engine::Log::Error(std::string(path) + " 找不到该组件！请检查路径！");
    return nullptr;
}

gui::GComponent* FGUIExt::GetChild(gui::GComponent* component, std::string_view name) {
    // A null component is treated as a missing child and logged the same way.
    gui::GObject* child = component != nullptr ? component->GetChild(name) : nullptr;
    if (child == nullptr) {
        engine::Log::Error("找不到该对象：" + std::string(name) + ", 请检查名称！");
        return nullptr;
    }
    return child->asCom();
}

namespace {

template <class Handler>
gui::GButton* Wire(gui::GButton* button, Handler onClick) {
    // An empty handler is not added, but the button is still returned.
    if (button != nullptr && onClick) {
        button->onClick().Add(std::move(onClick));
    }
    return button;
}

gui::GButton* AsButton(gui::GComponent* component) {
    return component != nullptr ? component->asButton() : nullptr;
}

}  // namespace

gui::GButton* FGUIExt::AddButtonListener(gui::GComponent* component, std::string_view path,
                                         std::function<void()> onClick) {
    // An object found at the path that is no button gives null from the cast, with no log entry.
    return Wire(GetComponet<gui::GButton>(component, path), std::move(onClick));
}

gui::GButton* FGUIExt::AddButtonListener(gui::GComponent* component, std::string_view path,
                                         gui::EventListener::Callback onClick) {
    return Wire(GetComponet<gui::GButton>(component, path), std::move(onClick));
}

gui::GButton* FGUIExt::AddButtonListener(gui::GComponent* component,
                                         std::function<void()> onClick) {
    return Wire(AsButton(component), std::move(onClick));
}

gui::GButton* FGUIExt::AddButtonListener(gui::GComponent* component,
                                         gui::EventListener::Callback onClick) {
    return Wire(AsButton(component), std::move(onClick));
}

}  // namespace Vyx
