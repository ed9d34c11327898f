#include "ui/FWindow.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "data/GameData.h"
#include "gui/UIConfig.h"
#include "ui/FUIMgr.h"

namespace Vyx {

namespace {

std::string Demangled(const std::type_info& type) {
    int status = 0;
    const std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace

const std::string& SimpleClassName(const std::type_info& type) {
    // Asked for every window on screen every frame; demangling each time cost more than the
    // rest of those looks. The names stay put in the map, so callers keep a reference, not a copy.
    static std::mutex guard;
    static std::unordered_map<std::type_index, std::string> names;
    const std::lock_guard lock(guard);
    auto found = names.find(type);
    if (found == names.end()) {
        found = names.emplace(type, Demangled(type)).first;
    }
    return found->second;
}

void FWindow::Close() {
    FUIMgr::Instance().CloseWindow(*this);
}

void FWindow::OnInit() {
    gui::Window::OnInit();
    gameData = &GameData::Instance();
}

void FWindow::LocalizeTexts(gui::GComponent& root) {
    for (const auto& child : root.children()) {
        if (child->textId() != 0) {
            child->SetText(gui::UIConfig::LocalText(child->textId(), child->text()));
        }
        if (gui::GComponent* component = child->asCom()) {
            LocalizeTexts(*component);
        }
    }
    // Text gears keep a text per page: the selected page's comes in the language too.
    for (const auto& controller : root.controllers()) {
        root.ApplyController(*controller);
    }
}

void FWindow::OnShown() {
    gui::Window::OnShown();
    LocalizeTexts(*this);
    InitLocalization();
    if (OpenCallback) {
        const Action callback = std::move(OpenCallback);
        OpenCallback = nullptr;
        callback();
    }
}

void FWindow::OnHide() {
    gui::Window::OnHide();
    if (CloseCallback) {
        const Action callback = CloseCallback;
        callback();
    }
    Clear();
}

void FWindow::Clear() {
    CloseCallback = nullptr;
    userData.reset();
    OpenCallback = nullptr;
}

}  // namespace Vyx
