#pragma once

#include <string>

#include "gui/GComponent.h"

namespace gui {

/// A component with a title and an icon, shown by its children "title" (a text field or label)
/// and "icon" (a loader) when it has them.
class GLabel : public GComponent {
public:
    const std::string& title() const { return title_; }
    void SetTitle(const std::string& title);
    std::string text() const override { return title_; }
    void SetText(const std::string& text) override { SetTitle(text); }
    std::string icon() const override { return icon_; }
    void SetIcon(const std::string& url) override;
    Color color() const override;
    void SetColor(const Color& color) override;

    GTextField* titleField() const;

private:
    std::string title_;
    std::string icon_;
};

}  // namespace gui
