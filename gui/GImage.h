#pragma once

#include <string>

#include "gui/GObject.h"

namespace gui {

/// A picture: a texture by resource URL, tinted by a colour.
class GImage : public GObject {
public:
    const std::string& url() const { return url_; }
    void SetUrl(std::string url) { url_ = std::move(url); }
    Color color() const override { return color_; }
    void SetColor(const Color& color) override { color_ = color; }
    bool DrawsSomething() const override { return true; }

private:
    std::string url_;
    Color color_;
};

}  // namespace gui
