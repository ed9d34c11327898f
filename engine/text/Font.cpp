/*
 * Reads a font file into memory and answers glyph questions from it through stb_truetype. Load
 * fills the bytes, lets stb_truetype parse them, and only then builds a Font, so a Font that
 * exists has usable data. The measuring methods fetch values in the font's own units and multiply
 * them by a scale worked out from the requested pixel height.
 */
#include "engine/text/Font.h"

#include <stb_truetype.h>

#include <atomic>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/Log.h"

namespace engine {

// stb_truetype keeps a pointer into `data` rather than a copy, so the bytes must stay unchanged
// and live as long as `info`.
struct Font::Impl {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
};

namespace {

// Ids start at 1, and the atomic counter keeps them distinct even when fonts load on several
// threads.
std::uint32_t NextFontId() {
    static std::atomic<std::uint32_t> next{1};
    return next++;
}

std::vector<unsigned char> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

std::shared_ptr<const Font> Font::Load(const FontFace& face) {
    auto impl = std::make_unique<Impl>();
    impl->data = ReadFile(face.path);
    if (impl->data.empty()) {
        Log::Error("Fonts: cannot read " + face.path);
        return nullptr;
    }
    // The offset is negative when the file holds no face with that index.
    const int offset = stbtt_GetFontOffsetForIndex(impl->data.data(), face.index);
    if (offset < 0 || stbtt_InitFont(&impl->info, impl->data.data(), offset) == 0) {
        Log::Error("Fonts: not a usable font: " + face.path);
        return nullptr;
    }
    return std::shared_ptr<const Font>(new Font(face, std::move(impl)));
}

Font::Font(FontFace face, std::unique_ptr<Impl> impl)
    : face_(std::move(face)), impl_(std::move(impl)), id_(NextFontId()) {}

// Defined here because destroying the unique_ptr needs the complete Impl.
Font::~Font() = default;

// Glyph index 0 is the font's missing-glyph box, so it counts as not having the character.
bool Font::HasGlyph(char32_t codepoint) const {
    return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codepoint)) != 0;
}

FontMetrics Font::Metrics(float pixelHeight) const {
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&impl_->info, &ascent, &descent, &lineGap);
    // The scale makes ascent minus descent equal pixelHeight: with 1900 and -500 units at 24
    // pixels it is 24 / 2400 = 0.01, giving 19 and -5.
    const float scale = stbtt_ScaleForPixelHeight(&impl_->info, pixelHeight);
    return {ascent * scale, descent * scale, lineGap * scale};
}

float Font::Advance(char32_t codepoint, float pixelHeight) const {
    int advance = 0;
    int bearing = 0;
    stbtt_GetCodepointHMetrics(&impl_->info, static_cast<int>(codepoint), &advance, &bearing);
    return advance * stbtt_ScaleForPixelHeight(&impl_->info, pixelHeight);
}

float Font::Kerning(char32_t left, char32_t right, float pixelHeight) const {
    return stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(left),
                                         static_cast<int>(right)) *
           stbtt_ScaleForPixelHeight(&impl_->info, pixelHeight);
}

GlyphBitmap Font::Rasterize(char32_t codepoint, float pixelHeight) const {
    const float scale = stbtt_ScaleForPixelHeight(&impl_->info, pixelHeight);
    GlyphBitmap glyph;
    glyph.advance = Advance(codepoint, pixelHeight);
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    // The box is relative to the pen with y down, so y0 is normally negative for a glyph standing
    // on the baseline.
    stbtt_GetCodepointBitmapBox(&impl_->info, static_cast<int>(codepoint), scale, scale, &x0, &y0,
                                &x1, &y1);
    glyph.width = x1 - x0;
    glyph.height = y1 - y0;
    glyph.offsetX = x0;
    glyph.offsetY = y0;
    if (glyph.width <= 0 || glyph.height <= 0) {
        glyph.width = 0;
        glyph.height = 0;
        return glyph;  // a space: advance only
    }
    glyph.pixels.resize(static_cast<std::size_t>(glyph.width * glyph.height));
    // The stride equals the width: rows are packed without gaps, as the atlas code expects when it
    // indexes them.
    stbtt_MakeCodepointBitmap(&impl_->info, glyph.pixels.data(), glyph.width, glyph.height,
                              glyph.width, scale, scale, static_cast<int>(codepoint));
    return glyph;
}

}  // namespace engine
