/*
 * Keeps a label's title and icon and hands them to its children "title" and "icon", while the
 * colour lives in the title's text field alone. Both strings are stored first, so they can be read
 * back even without such children.
 */
#include "gui/GLabel.h"

#include "gui/GTextField.h"

namespace gui {

namespace {

/// The text field a title shows in: the child "title", or that child's own title field.
GTextField* TitleFieldOf(const GComponent& com) {
    GObject* title = com.GetChild("title");
    if (title == nullptr) {
        return nullptr;
    }
    if (GTextField* field = title->asTextField()) {
        return field;
    }
    if (GLabel* label = title->asLabel()) {
        // A label used as the title is asked for its own field, so nesting is followed down to a
        // text field or null.
        return label->titleField();
    }
    return nullptr;
}

}  // namespace

void GLabel::SetTitle(const std::string& title) {
    title_ = title;
    if (GObject* child = GetChild("title")) {
        child->SetText(title);
    }
}

void GLabel::SetIcon(const std::string& url) {
    icon_ = url;
    if (GObject* child = GetChild("icon")) {
        child->SetIcon(url);
    }
}

Color GLabel::color() const {
    const GTextField* field = titleField();
    return field != nullptr ? field->color() : Color{};
}

void GLabel::SetColor(const Color& color) {
    if (GTextField* field = titleField()) {
        field->SetColor(color);
    }
}

GTextField* GLabel::titleField() const {
    return TitleFieldOf(*this);
}

}  // namespace gui
