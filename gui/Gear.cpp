/*
 * Matches a gear to its controller and looks up its value for a page; the controller is held
 * weakly, so once it is gone the gear matches none.
 */
#include "gui/Gear.h"

#include "gui/Controller.h"

namespace gui {

Gear::Gear(GearType type, const std::shared_ptr<Controller>& controller)
    : type_(type), controller_(controller) {}

bool Gear::Uses(const Controller& controller) const {
    const auto mine = controller_.lock();
    return mine && mine.get() == &controller;
}

void Gear::SetValue(const std::string& page, GearValue value) {
    values_.insert_or_assign(page, std::move(value));
}

const GearValue& Gear::ValueFor(const std::string& page) const {
    const auto it = values_.find(page);
    return it == values_.end() ? default_ : it->second;
}

}  // namespace gui
