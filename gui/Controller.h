#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "gui/EventListener.h"

namespace gui {

class GComponent;

/// A named page switch of a component ("yes"/"no", "on"/"off"). Changing the page applies the
/// gears of the component's children and raises onChanged; selecting the page already selected
/// does neither.
class Controller {
public:
    Controller(std::string name, std::vector<std::string> pages);
    Controller(const Controller&) = delete;
    Controller& operator=(const Controller&) = delete;

    const std::string& name() const { return name_; }
    const std::vector<std::string>& pageNames() const { return pages_; }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    bool HasPage(std::string_view page) const { return GetPageIndex(page) >= 0; }
    /// -1 when there is no such page.
    int GetPageIndex(std::string_view page) const;

    /// -1 while the controller has no pages.
    int selectedIndex() const { return selectedIndex_; }
    /// An index outside the pages is refused with a logged warning.
    void SetSelectedIndex(int index);
    /// Empty while no page is selected.
    const std::string& selectedPage() const;
    /// An unknown page is refused with a logged warning.
    void SetSelectedPage(std::string_view page);
    int previousIndex() const { return previousIndex_; }

    /// Raised after the page changed and the gears were applied; the sender is the owner.
    EventListener& onChanged() { return onChanged_; }

    /// The component the controller belongs to; null once that is gone.
    GComponent* parent() const { return parent_; }

private:
    friend class GComponent;

    std::string name_;
    std::vector<std::string> pages_;
    int selectedIndex_ = -1;
    int previousIndex_ = -1;
    GComponent* parent_ = nullptr;  // not owning: the component owns its controllers
    EventListener onChanged_;
};

}  // namespace gui
