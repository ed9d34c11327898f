#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Ref.h"
#include "engine/text/TextLayout.h"

namespace engine {

struct UiRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

/// One textured, tinted rectangle of the 2-D pass, in canvas units (y down). Texture
/// coordinates address the glyph atlas, whose solid corner serves plain rectangles.
struct UiQuad {
    UiRect rect;
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 0.0f;
    float v1 = 0.0f;
    Color color;
};

/// How a text sits in its rectangle.
struct UiTextStyle {
    TextStyle text;
    Color color;
    Color outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    /// Vertically centred in the rectangle; else at its top.
    bool middle = true;
};

/// A 3-D object shown inside the UI (a window's spinning cube), drawn lit over the quads added
/// before it and under those added after it. The object's own units, relative to its frame
/// (its top object), are `unit` canvas units each, x right, y up, its origin at the centre.
struct UiModel {
    Ref<GameObject> object;
    std::size_t quadsBefore = 0;
    float centreX = 0.0f;
    float centreY = 0.0f;
    float unit = 1.0f;
};

/// The 2-D pass as a list of quads, drawn in order on top of the scene in one batch: rectangles
/// and text (with outline), each with its alpha. The UI toolkit's tree is written into it once
/// a frame; the canvas is `designWidth` x `designHeight` units stretched over the viewport.
class UiCanvas {
public:
    UiCanvas(FontLibrary& fonts, GlyphAtlas& atlas) : layout_(fonts, atlas), atlas_(atlas) {}

    void SetDesignSize(float width, float height);
    float designWidth() const { return designWidth_; }
    float designHeight() const { return designHeight_; }

    void AddRect(const UiRect& rect, const Color& color);
    /// A rectangle with round corners of `radius` (clamped to half the shorter side); seven
    /// quads in the same batch. Falls back to a plain rectangle when the atlas is full.
    void AddRoundedRect(const UiRect& rect, float radius, const Color& color);
    /// Everything added while a clip is set is cut to it (lists clip their children).
    void SetClip(std::optional<UiRect> clip) { clip_ = clip; }
    const std::optional<UiRect>& clip() const { return clip_; }
    /// Text laid out inside `rect` (wrapping at its width when the style asks for it).
    void AddText(const UiRect& rect, std::string_view text, std::string_view font,
                 const UiTextStyle& style, float alpha = 1.0f);

    void AddModel(GameObject& object, float centreX, float centreY, float unit);

    const std::vector<UiQuad>& quads() const { return quads_; }
    const std::vector<UiModel>& models() const { return models_; }
    void Clear() {
        quads_.clear();
        models_.clear();
    }

private:
    void AddGlyph(const AtlasGlyph& glyph, float x, float y, const Color& color);
    void Push(const UiQuad& quad);
    void AddDiscPart(const AtlasGlyph& disc, const UiRect& rect, float fu0, float fv0, float fu1,
                     float fv1, const Color& color);

    TextLayout layout_;
    GlyphAtlas& atlas_;
    std::vector<UiQuad> quads_;
    std::vector<UiModel> models_;
    std::optional<UiRect> clip_;

    float designWidth_ = 1080.0f;
    float designHeight_ = 1920.0f;
};

}  // namespace engine
