#pragma once

#include <memory>
#include <string>

#include "gui/GObject.h"

namespace gui {

class GComponent;

enum class FillType { None, Scale, ScaleMatchWidth, ScaleMatchHeight, ScaleFree };

/// Shows what a URL names: a texture, or a component of a package ("ui://Pkg/Item"), which it
/// creates as its content.
class GLoader : public GObject {
public:
    GLoader();
    ~GLoader() override;

    const std::string& url() const { return url_; }
    /// A "ui://" URL of a component makes that component the content; any other URL is a texture
    /// for the renderer.
    void SetUrl(const std::string& url);
    std::string icon() const override { return url_; }
    void SetIcon(const std::string& url) override { SetUrl(url); }

    FillType fill() const { return fill_; }
    void SetFill(FillType fill) { fill_ = fill; }
    Color color() const override { return color_; }
    void SetColor(const Color& color) override { color_ = color; }

    /// The component made from the URL, or null.
    GComponent* component() const;

    bool DrawsSomething() const override { return !url_.empty(); }

private:
    std::string url_;
    FillType fill_ = FillType::None;
    Color color_;
    std::shared_ptr<GObject> content_;
};

}  // namespace gui
