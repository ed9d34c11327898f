#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/text/FontLocator.h"

namespace engine {

/// Line metrics at one pixel height, in pixels (descent is negative: below the baseline).
struct FontMetrics {
    float ascent = 0.0f;
    float descent = 0.0f;
    float lineGap = 0.0f;
    float lineHeight() const { return ascent - descent + lineGap; }
};

/// One glyph's coverage bitmap (one byte a pixel) and where it sits against the pen position.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    /// Offset of the bitmap's top-left from the pen on the baseline (y down).
    int offsetX = 0;
    int offsetY = 0;
    float advance = 0.0f;
    std::vector<std::uint8_t> pixels;
};

/// A loaded TrueType face, rasterised with stb_truetype. Immutable after loading.
class Font {
public:
    /// Null with a logged error when the file cannot be read or is not a font.
    static std::shared_ptr<const Font> Load(const FontFace& face);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const FontFace& face() const { return face_; }
    /// Unique per loaded font, for cache keys.
    std::uint32_t id() const { return id_; }
    bool HasGlyph(char32_t codepoint) const;
    FontMetrics Metrics(float pixelHeight) const;
    float Advance(char32_t codepoint, float pixelHeight) const;
    float Kerning(char32_t left, char32_t right, float pixelHeight) const;
    GlyphBitmap Rasterize(char32_t codepoint, float pixelHeight) const;

private:
    struct Impl;
    Font(FontFace face, std::unique_ptr<Impl> impl);

    FontFace face_;
    std::unique_ptr<Impl> impl_;
    std::uint32_t id_;
};

}  // namespace engine
