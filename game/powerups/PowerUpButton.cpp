/*
 * Ties one power-up button of the main window to the stock that its PowerUpKind reads and writes.
 * The constructor looks up the nodes, hooks both click listeners, subscribes to the event bus and
 * draws the label. From then on a click either puts the item on the field or opens the free-props
 * window, while bus events refresh the count or start the first-time guide. GUI objects are held
 * weakly and locked again when needed, and the click and transition callbacks lock self_ before
 * they call the button.
 */
#include "game/powerups/PowerUpButton.h"

#include <string>

#include "engine/Log.h"
#include "framework/CallBackFunc.h"
#include "framework/EventKey.h"
#include "framework/EventManager.h"
#include "game/play/CubeMgr.h"
#include "game/play/PlayHooks.h"
#include "gui/GButton.h"
#include "gui/GComponent.h"
#include "gui/GTextField.h"
#include "gui/Transition.h"
#include "ui/FGUIExt.h"
#include "ui/WinFty.h"

namespace Vyx {
namespace {

// The hook is optional: with none installed the event is dropped.
void Statics(const char* eventName, int ebk1) {
    if (const auto& statics = PlayHooks::Get().statics) {
        statics({eventName, ebk1, std::nullopt, {}});
    }
}

std::weak_ptr<gui::GObject> WeakOf(gui::GObject* object) {
    return object != nullptr ? object->weak_from_this() : std::weak_ptr<gui::GObject>();
}

// Null when the object is gone or is not a T. The result does not keep the object alive, so use it
// at once and do not store it.
template <class T>
T* As(const std::weak_ptr<gui::GObject>& handle) {
    return dynamic_cast<T*>(handle.lock().get());
}

}  // namespace

PowerUpButton::PowerUpButton(gui::GComponent& mainWindow, const PowerUpKind& kind)
    : kind_(kind), self_(std::shared_ptr<PowerUpButton>(lifetime_, this)) {
    // weak_from_this needs a window already owned by a shared_ptr; otherwise this handle stays
    // empty and addTransition() finds nothing.
    mainWindow_ = mainWindow.weak_from_this();
    gui::GComponent* node = FGUIExt::GetChild(&mainWindow, kind.nodeName);
    node_ = WeakOf(node);
    auto* icon = FGUIExt::GetComponet<gui::GButton>(node, "btn_icon");
    auto* add = FGUIExt::GetComponet<gui::GButton>(node, "btn_add");
    btnIcon_ = WeakOf(icon);
    btnAdd_ = WeakOf(add);
    number_ = WeakOf(FGUIExt::GetComponet<gui::GTextField>(icon, "title"));
    iconListener_ = WireButton(icon, &PowerUpButton::Click);
    addListener_ = WireButton(add, &PowerUpButton::ClickTopUp);
    Subscribe();
    Updata();
}

PowerUpButton::~PowerUpButton() {
    Hide();
    UnwireButton(btnIcon_, iconListener_);
    UnwireButton(btnAdd_, addListener_);
}

int PowerUpButton::WireButton(gui::GButton* button, void (PowerUpButton::*handler)()) {
    if (button == nullptr) {
        // 0 stands for nothing wired: EventListener ids start at 1, so UnwireButton can skip it.
        return 0;
    }
    return button->onClick().Add([self = self_, handler] {
        if (const auto locked = self.lock()) {
            (locked.get()->*handler)();
        }
    });
}

void PowerUpButton::UnwireButton(const std::weak_ptr<gui::GObject>& button, int listenerId) const {
    if (const auto locked = button.lock(); locked != nullptr && listenerId != 0) {
        locked->onClick().Remove(listenerId);
    }
}

void PowerUpButton::Subscribe() {
    EventManager::AddListener(kind_.changeEvent, CallBackFunc(self_, &PowerUpButton::CountChanged));
    EventManager::AddListener(EventKey::ShotCubeCompleted,
                              CallBackFunc(self_, &PowerUpButton::ShotCubeCompleted));
    subscribed_ = true;
}

void PowerUpButton::Hide() {
    // Makes a second call do nothing, as when the window hides first and the destructor calls this
    // again.
    if (!subscribed_) {
        return;
    }
    // Built from the same handle and methods as in Subscribe(), so change both places together.
    EventManager::RemoveListener(kind_.changeEvent,
                                 CallBackFunc(self_, &PowerUpButton::CountChanged));
    EventManager::RemoveListener(EventKey::ShotCubeCompleted,
                                 CallBackFunc(self_, &PowerUpButton::ShotCubeCompleted));
    subscribed_ = false;
}

gui::GComponent* PowerUpButton::node() const {
    return As<gui::GComponent>(node_);
}

gui::GButton* PowerUpButton::btnIcon() const {
    return As<gui::GButton>(btnIcon_);
}

gui::GTextField* PowerUpButton::number() const {
    return As<gui::GTextField>(number_);
}

gui::Transition* PowerUpButton::addTransition() const {
    const auto* window = As<gui::GComponent>(mainWindow_);
    return window != nullptr ? window->GetTransition(kind_.transitionName) : nullptr;
}

void PowerUpButton::Updata() {
    if (gui::GTextField* label = number()) {
        const int count = kind_.count();
        label->SetText(count > 0 ? std::to_string(count) : std::string());
    }
}

// A loss shows at once; a gain, or a delta of 0, waits for the transition's callback. With the
// stock going from 2 to 3, the label stays at 2 until then, unless something else calls Updata().
void PowerUpButton::CountChanged(const EventData& delta) {
    gui::Transition* transition = addTransition();
    if (delta.AsInt() < 0 || transition == nullptr) {
        Updata();
        return;
    }
    transition->Play([self = self_] {
        if (const auto locked = self.lock()) {
            locked->Updata();
        }
    });
}

void PowerUpButton::Click() {
    engine::Log::Info(kind_.clickLog);
    EventManager::TriggerEvent(EventKey::CloseGuide);
    // An empty stock turns the click into a top-up, which reports addIndex and not clickIndex.
    if (kind_.count() <= 0) {
        ClickTopUp();
        return;
    }
    Statics("c_index", kind_.clickIndex);
    if (CubeMgr* field = CubeMgr::Instance()) {
        field->CreateCube(kind_.itemType, 0);
    }
    Updata();
}

void PowerUpButton::ClickTopUp() {
    Statics("c_index", kind_.addIndex);
    WinFty::OpenFreePropsWindow(kind_.freePropsPage);
}

void PowerUpButton::ShotCubeCompleted() {
    if (!kind_.guideDue()) {
        return;
    }
    Statics("s_guide", kind_.guideIndex);
    // Marked first, so whatever setCount() sets off already finds the guide shown. The guide comes
    // with one free item: a stock of 0 becomes 1, enough for Click() to place it.
    kind_.markGuideShown();
    kind_.setCount(kind_.count() + 1);
    gui::GComponent* button = node();
    WinFty::OpenGuideWindow(button != nullptr ? button->xy() : gui::Vec2{});
}

}  // namespace Vyx
