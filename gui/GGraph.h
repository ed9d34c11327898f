#pragma once

#include <memory>

#include "gui/GObject.h"
#include "gui/GoWrapper.h"

namespace gui {

enum class GraphShape { Empty, Rect, Ellipse };

/// A plain shape, or a place holder that shows a 3-D object (SetNativeObject).
class GGraph : public GObject {
public:
    GraphShape shape() const { return shape_; }
    void DrawRect(float width, float height, float lineSize, const Color& lineColor,
                  const Color& fillColor);
    void DrawEllipse(float width, float height, const Color& fillColor);
    void Clear() { shape_ = GraphShape::Empty; }

    Color color() const override { return fillColor_; }
    void SetColor(const Color& color) override { fillColor_ = color; }
    float lineSize() const { return lineSize_; }
    Color lineColor() const { return lineColor_; }

    /// Shows the wrapped 3-D object here; null takes it away.
    void SetNativeObject(std::shared_ptr<GoWrapper> wrapper) { native_ = std::move(wrapper); }
    GoWrapper* nativeObject() const { return native_.get(); }

    bool DrawsSomething() const override {
        return shape_ != GraphShape::Empty || (native_ && native_->wrapTarget() != nullptr);
    }

private:
    GraphShape shape_ = GraphShape::Empty;
    Color fillColor_;
    Color lineColor_;
    float lineSize_ = 0.0f;
    std::shared_ptr<GoWrapper> native_;
};

}  // namespace gui
