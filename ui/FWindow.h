#pragma once

#include <any>
#include <functional>
#include <string>
#include <typeinfo>

#include "gui/Window.h"
#include "ui/FWindowType.h"

namespace Vyx {

class GameData;

/// The simple name of a class ("Vyx::UI::Loading::LoadingWindow" -> "LoadingWindow").
const std::string& SimpleClassName(const std::type_info& type);

/// Base of every game window: its opening data, open and close callbacks and the game data.
/// Subclasses call the base first in each override.
class FWindow : public gui::Window {
public:
    using Action = std::function<void()>;

    /// The data the window was opened with; empty when none.
    std::any userData;
    Action OpenCallback;
    Action CloseCallback;
    /// The game-data facade, set when the window initialises.
    GameData* gameData = nullptr;

    /// The simple name of the window's class: its key in the window manager and the events.
    const std::string& Name() const { return SimpleClassName(typeid(*this)); }

    virtual FWindowType windowType() const { return FWindowType::PopUp; }
    virtual FWindowSize windowSize() const { return FWindowSize::Full; }

    /// Closes through the window manager.
    void Close();

    /// Every element under `root` that names a row of the text table (`textId`) shows that row
    /// in the player's language; an id the table lacks keeps the package's text.
    static void LocalizeTexts(gui::GComponent& root);

protected:
    void OnInit() override;
    void OnShown() override;
    void OnHide() override;
    /// Windows set their texts here; run at every showing, after the table's texts are set.
    virtual void InitLocalization() {}
    /// Forgets the callbacks and the opening data.
    virtual void Clear();
};

}  // namespace Vyx
