/*
 * Keeps the selected page of a controller and passes changes on. SetSelectedPage turns a name into
 * an index and hands it to SetSelectedIndex, which stores it, has the owning component apply the
 * gears and then calls the onChanged handlers.
 */
#include "gui/Controller.h"

#include <algorithm>

#include "engine/Log.h"
#include "gui/GComponent.h"

namespace gui {

Controller::Controller(std::string name, std::vector<std::string> pages)
    : name_(std::move(name)), pages_(std::move(pages)), selectedIndex_(pages_.empty() ? -1 : 0) {}

int Controller::GetPageIndex(std::string_view page) const {
    const auto it = std::find(pages_.begin(), pages_.end(), page);
    return it == pages_.end() ? -1 : static_cast<int>(it - pages_.begin());
}

void Controller::SetSelectedIndex(int index) {
    if (index < 0 || index >= pageCount()) {
        engine::Log::Warning("Controller '" + name_ + "' has no page index " +
                             std::to_string(index));
        return;
    }
    if (index == selectedIndex_) {
        return;
    }
    // Both indices are stored before gears and handlers run, so these already see the new page:
    // going from page 0 to 1, they find previousIndex 0 and selectedIndex 1.
    previousIndex_ = selectedIndex_;
    selectedIndex_ = index;
    if (parent_ != nullptr) {
        parent_->ApplyController(*this);
    }
    EventContext context;
    context.type = "onChanged";
    context.sender = parent_;
    onChanged_.Call(context);
}

const std::string& Controller::selectedPage() const {
    // Static because a reference to it is returned.
    static const std::string kNone;
    return selectedIndex_ < 0 ? kNone : pages_[static_cast<std::size_t>(selectedIndex_)];
}

void Controller::SetSelectedPage(std::string_view page) {
    const int index = GetPageIndex(page);
    if (index < 0) {
        engine::Log::Warning("Controller '" + name_ + "' has no page '" + std::string(page) + "'");
        return;
    }
    SetSelectedIndex(index);
}

}  // namespace gui
