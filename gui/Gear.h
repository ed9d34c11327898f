#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "gui/Geometry.h"

namespace gui {

class Controller;

/// The property a gear sets per page of its controller.
enum class GearType { Display, XY, Size, Text, Color, Alpha };

/// The values a gear may set; a gear uses only the one its type names.
struct GearValue {
    Vec2 xy;
    Vec2 size;
    std::string text;
    /// A row of the game's text table shown instead of `text` when the game has it.
    int textId = 0;
    Color color;
    float alpha = 1.0f;
};

/// One property of an object tied to the pages of a controller: a display gear shows the object
/// only on its pages, a value gear sets the value given for the page (or the object's original
/// value for a page without one).
class Gear {
public:
    Gear(GearType type, const std::shared_ptr<Controller>& controller);

    GearType type() const { return type_; }
    /// Null once the controller's component is gone.
    std::shared_ptr<Controller> controller() const { return controller_.lock(); }
    bool Uses(const Controller& controller) const;

    void SetDisplayPages(std::set<std::string> pages) { pages_ = std::move(pages); }
    bool Displays(const std::string& page) const { return pages_.contains(page); }

    void SetDefault(GearValue value) { default_ = std::move(value); }
    void SetValue(const std::string& page, GearValue value);
    const GearValue& ValueFor(const std::string& page) const;

private:
    GearType type_;
    std::weak_ptr<Controller> controller_;
    std::set<std::string> pages_;
    GearValue default_;
    std::map<std::string, GearValue> values_;
};

}  // namespace gui
