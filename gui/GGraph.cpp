/*
 * Records the shape, size and colours of a graph; each draw call replaces the last shape and
 * paints nothing itself.
 */
#include "gui/GGraph.h"

namespace gui {

void GGraph::DrawRect(float width, float height, float lineSize, const Color& lineColor,
                      const Color& fillColor) {
    SetSize(width, height);
    shape_ = GraphShape::Rect;
    lineSize_ = lineSize;
    lineColor_ = lineColor;
    fillColor_ = fillColor;
}

void GGraph::DrawEllipse(float width, float height, const Color& fillColor) {
    SetSize(width, height);
    shape_ = GraphShape::Ellipse;
    // An ellipse takes no line; lineColor_ stays as it was.
    lineSize_ = 0.0f;
    fillColor_ = fillColor;
}

}  // namespace gui
