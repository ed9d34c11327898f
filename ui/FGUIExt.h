#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "gui/EventListener.h"
#include "gui/GButton.h"
#include "gui/GComponent.h"
#include "gui/GTextField.h"

namespace Vyx {

/// Finding children by a path of names and wiring button clicks.
class FGUIExt {
public:
    /// The descendant at a "/"-separated path if it is a T; a missing step or a step that is
    /// not a component logs "<path> 找不到该组件！请检查路径！" and answers null.
    template <class T = gui::GObject>
    static T* GetComponet(gui::GComponent* component, std::string_view path) {
        return dynamic_cast<T*>(FindByPath(component, path));
    }

    /// The direct child as a component; a missing child logs "找不到该对象：<name>, 请检查名称！".
    static gui::GComponent* GetChild(gui::GComponent* component, std::string_view name);

    static gui::GButton* AddButtonListener(gui::GComponent* component, std::string_view path,
                                           std::function<void()> onClick);
    static gui::GButton* AddButtonListener(gui::GComponent* component, std::string_view path,
                                           gui::EventListener::Callback onClick);
    /// The component itself as the button.
    static gui::GButton* AddButtonListener(gui::GComponent* component,
                                           std::function<void()> onClick);
    static gui::GButton* AddButtonListener(gui::GComponent* component,
                                           gui::EventListener::Callback onClick);

private:
    static gui::GObject* FindByPath(gui::GComponent* component, std::string_view path);
};

}  // namespace Vyx
