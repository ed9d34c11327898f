#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/text/Font.h"

namespace engine {

/// Where a glyph sits in the atlas (pixels) and how to place it against the pen.
struct AtlasGlyph {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int offsetX = 0;
    int offsetY = 0;
    float advance = 0.0f;
};

/// One square coverage texture (one byte a pixel) that glyphs are rasterised into on first use,
/// packed in shelves. The top-left 4 x 4 pixels are solid, so untextured rectangles can share
/// the texture (and the draw call) with text. Main thread only.
class GlyphAtlas {
public:
    explicit GlyphAtlas(int size = 1024);

    /// The glyph at that pixel height; `outline` > 0 gives the glyph grown by that many pixels,
    /// drawn under the plain one for outlined text. Null when the atlas is full (logged once).
    /// The pointer stays valid for the atlas's life.
    const AtlasGlyph* Glyph(const Font& font, char32_t codepoint, int pixelHeight, int outline = 0);

    /// A filled, anti-aliased disc (the corners of rounded panels), made on first use. Null when
    /// the atlas is full.
    const AtlasGlyph* Disc();

    int size() const { return size_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    /// Grows whenever pixels change, so a GPU copy knows when to upload again.
    std::uint64_t version() const { return version_; }
    std::size_t glyphCount() const { return glyphs_.size(); }
    /// Centre of the solid block, in pixels.
    static constexpr float kSolidTexel = 2.0f;

private:
    struct Key {
        std::uint32_t font;
        char32_t codepoint;
        int pixelHeight;
        int outline;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };

    bool Reserve(int width, int height, int& x, int& y);
    void Blit(const GlyphBitmap& bitmap, int x, int y);

    int size_;
    std::vector<std::uint8_t> pixels_;
    std::unordered_map<Key, AtlasGlyph, KeyHash> glyphs_;
    int shelfX_ = 0;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
    std::uint64_t version_ = 1;
    bool fullReported_ = false;
    std::optional<AtlasGlyph> disc_;
};

/// The bitmap grown by `radius` pixels on every side with a soft edge (outlined text).
GlyphBitmap Dilate(const GlyphBitmap& bitmap, int radius);

}  // namespace engine
