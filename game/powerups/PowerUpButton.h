#pragma once

#include <memory>

#include "data/ItemType.h"
#include "framework/EventData.h"

namespace gui {
class GButton;
class GComponent;
class GObject;
class GTextField;
class Transition;
}  // namespace gui

namespace Vyx {

/// What tells the bomb button from the magnet button: names, analytics codes and the reads and
/// writes of its stock in the game data.
struct PowerUpKind {
    const char* nodeName;
    const char* transitionName;
    const char* changeEvent;
    const char* clickLog;
    const char* freePropsPage;
    ItemType itemType;
    int clickIndex;
    int addIndex;
    int guideIndex;
    int (*count)();
    void (*setCount)(int count);
    /// Whether the first-time guide is due after a landing.
    bool (*guideDue)();
    void (*markGuideShown)();
};

/// The logic of one power-up button of the main window: count label, click, top-up and the
/// first-time guide. Owned by the main window; whatever it hands to the bus, the buttons and
/// the transition holds a weak handle, so nothing it registered reaches it once it is gone.
class PowerUpButton {
public:
    PowerUpButton(gui::GComponent& mainWindow, const PowerUpKind& kind);
    virtual ~PowerUpButton();
    PowerUpButton(const PowerUpButton&) = delete;
    PowerUpButton& operator=(const PowerUpButton&) = delete;

    /// The count label: the stock in digits, empty when there is none.
    void Updata();
    /// Drops both subscriptions; the main window calls it when it hides.
    void Hide();

    /// The main window's child "Bomb" or "Magent"; null once the window is gone.
    gui::GComponent* node() const;

protected:
    void Click();
    void ClickTopUp();
    void CountChanged(const EventData& delta);
    void ShotCubeCompleted();

private:
    void Subscribe();
    int WireButton(gui::GButton* button, void (PowerUpButton::*handler)());
    void UnwireButton(const std::weak_ptr<gui::GObject>& button, int listenerId) const;
    gui::GButton* btnIcon() const;
    gui::GTextField* number() const;
    gui::Transition* addTransition() const;

    const PowerUpKind& kind_;
    // Weak handles to this object expire with it: the aliasing handle shares this block only.
    std::shared_ptr<char> lifetime_ = std::make_shared<char>();
    std::weak_ptr<PowerUpButton> self_;
    std::weak_ptr<gui::GObject> mainWindow_;
    std::weak_ptr<gui::GObject> node_;
    std::weak_ptr<gui::GObject> btnIcon_;
    std::weak_ptr<gui::GObject> btnAdd_;
    std::weak_ptr<gui::GObject> number_;
    int iconListener_ = 0;
    int addListener_ = 0;
    bool subscribed_ = false;
};

}  // namespace Vyx
