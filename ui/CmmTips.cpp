/*
 * Shows toasts and recycles them through a queue of weak pointers to their text fields. Show takes
 * a field from GetConext, raises its toast and starts the tween, whose end hides the toast and
 * queues the field again. A toast still moving is not in the queue, so overlapping calls get
 * separate toasts.
 */
#include "ui/CmmTips.h"

#include "engine/Log.h"
#include "gui/GRoot.h"
#include "gui/UIPackage.h"

namespace Vyx {

std::deque<std::weak_ptr<gui::GObject>>& CmmTips::tipsQuene() {
    static std::deque<std::weak_ptr<gui::GObject>> queue;
    return queue;
}

gui::GTextField* CmmTips::GetConext() {
    auto& queue = tipsQuene();
    while (!queue.empty()) {
        const auto field = queue.front().lock();
        queue.pop_front();
        // Entries whose field is gone or has no parent are discarded; Show relies on the parent
        // being there.
        if (field && field->parent() != nullptr) {
            return field->asTextField();
        }
    }
    const auto toast = gui::UIPackage::CreateObject("Common", "CmmTip");
    gui::GComponent* com = toast ? toast->asCom() : nullptr;
    gui::GObject* text = com != nullptr ? com->GetChild("text") : nullptr;
    if (text == nullptr || text->asTextField() == nullptr) {
        engine::Log::Error("CmmTips: ui://Common/CmmTip with its text field \"text\" is missing");
        return nullptr;
    }
    // The root's hold on the toast keeps the returned raw pointer valid once the local pointer
    // ends.
    gui::GRoot::inst().AddChild(toast);
    return text->asTextField();
}

void CmmTips::Show(const std::string& value) {
    gui::GTextField* field = GetConext();
    if (field == nullptr) {
        return;
    }
    gui::GComponent* toast = field->parent();
    gui::GRoot& root = gui::GRoot::inst();
    // A reused toast keeps its old place among the root's children, so it is raised above whatever
    // was added since.
    root.SetChildIndex(toast, root.numChildren());
    field->SetText(value);
    toast->SetVisible(true);
    const gui::Vec2 start{(gui::GRoot::kDesignWidth - toast->width()) * 0.5f, kStartY};
    toast->SetXY(start);
    // Weak pointers let the completion handler notice a toast destroyed before the tween ends,
    // without keeping it alive.
    const std::weak_ptr<gui::GObject> weakToast = toast->weak_from_this();
    const std::weak_ptr<gui::GObject> weakField = field->weak_from_this();
    toast->TweenMoveY(kEndY, kDuration)
        .SetIgnoreEngineTimeScale(true)
        .OnComplete([weakToast, weakField, start] {
            const auto done = weakToast.lock();
            if (!done) {
                return;
            }
            done->SetVisible(false);
            done->SetXY(start);
            tipsQuene().push_back(weakField);
        });
}

std::size_t CmmTips::QueueSize() {
    return tipsQuene().size();
}

void CmmTips::Reset() {
    tipsQuene().clear();
}

}  // namespace Vyx
