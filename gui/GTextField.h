/*
 * Holds the string and style of one text element: font name, size, colour, alignment and outline.
 * The setters store their argument as given and do nothing else, so nothing is measured or drawn
 * here. The text and colour accessors override those of GObject, so code that knows only a
 * GObject, such as a playing transition, can change them.
 */
#pragma once

#include <string>

#include "gui/GObject.h"

namespace gui {

enum class AlignType { Left, Center, Right };
enum class VertAlignType { Top, Middle, Bottom };

/// A run of text in a font registered by name (UIConfig::RegisterFont).
class GTextField : public GObject {
public:
    std::string text() const override { return text_; }
    void SetText(const std::string& text) override { text_ = text; }

    const std::string& font() const { return font_; }
    void SetFont(std::string font) { font_ = std::move(font); }
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = size; }
    Color color() const override { return color_; }
    void SetColor(const Color& color) override { color_ = color; }
    AlignType align() const { return align_; }
    void SetAlign(AlignType align) { align_ = align; }
    VertAlignType verticalAlign() const { return verticalAlign_; }
    void SetVerticalAlign(VertAlignType align) { verticalAlign_ = align; }

    /// Outline width in UI units; 0 draws none.
    float outline() const { return outline_; }
    void SetOutline(float width) { outline_ = width; }
    Color outlineColor() const { return outlineColor_; }
    void SetOutlineColor(const Color& color) { outlineColor_ = color; }

    // Depends on the string alone: a field of spaces counts as drawing, and an empty one does not,
    // whatever its outline or colour.
    bool DrawsSomething() const override { return !text_.empty(); }

private:
    std::string text_;
    std::string font_;
    int fontSize_ = 24;
    Color color_{0.0f, 0.0f, 0.0f, 1.0f};
    AlignType align_ = AlignType::Left;
    VertAlignType verticalAlign_ = VertAlignType::Top;
    float outline_ = 0.0f;
    Color outlineColor_{0.0f, 0.0f, 0.0f, 1.0f};
};

}  // namespace gui
