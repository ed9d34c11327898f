/*
 * Packs glyph bitmaps into one coverage texture and remembers where each landed. Glyph looks up
 * its key and, on a miss, rasterises the glyph, grows it with Dilate if an outline is wanted,
 * takes room with Reserve and copies it in with Blit. Disc takes the same last two steps for a
 * shape it computes itself. Space is never given back, so the shelf position only moves forward,
 * and each copy raises the version that tells a GPU copy it is stale.
 */
#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Log.h"

namespace engine {
namespace {

constexpr int kPadding = 1;
// kSolidTexel in the header is the centre of this block, so the two must change together.
constexpr int kSolidSize = 4;

}  // namespace

std::size_t GlyphAtlas::KeyHash::operator()(const Key& key) const {
    std::size_t h = key.font;
    h = h * 1000003u ^ key.codepoint;
    h = h * 1000003u ^ static_cast<std::size_t>(key.pixelHeight);
    return h * 1000003u ^ static_cast<std::size_t>(key.outline);
}

// The minimum of 16 leaves room for the solid block; the first shelf starts just right of it, at x
// = 5.
GlyphAtlas::GlyphAtlas(int size)
    : size_(std::max(size, 16)), pixels_(static_cast<std::size_t>(size_ * size_), 0) {
    for (int y = 0; y < kSolidSize; ++y) {
        std::fill_n(pixels_.begin() + y * size_, kSolidSize, std::uint8_t{255});
    }
    shelfX_ = kSolidSize + kPadding;
}

const AtlasGlyph* GlyphAtlas::Glyph(const Font& font, char32_t codepoint, int pixelHeight,
                                    int outline) {
    // Negative outlines are clamped to 0, so they share the plain glyph's entry.
    const Key key{font.id(), codepoint, pixelHeight, std::max(outline, 0)};
    if (const auto it = glyphs_.find(key); it != glyphs_.end()) {
        return &it->second;
    }
    GlyphBitmap bitmap = font.Rasterize(codepoint, static_cast<float>(pixelHeight));
    if (key.outline > 0) {
        bitmap = Dilate(bitmap, key.outline);
    }
    AtlasGlyph glyph{
        0, 0, bitmap.width, bitmap.height, bitmap.offsetX, bitmap.offsetY, bitmap.advance};
    // A blank glyph such as a space takes no room but is still cached, for its advance.
    if (bitmap.width > 0 && !Reserve(bitmap.width, bitmap.height, glyph.x, glyph.y)) {
        if (!fullReported_) {
            Log::Error("Fonts: the glyph atlas is full; further glyphs are not drawn");
            fullReported_ = true;
        }
        // Nothing is cached on failure, so a later call tries again and rasterises the glyph anew.
        return nullptr;
    }
    Blit(bitmap, glyph.x, glyph.y);
    // unordered_map never moves its elements, even when it rehashes, which keeps returned pointers
    // valid.
    return &glyphs_.emplace(key, glyph).first->second;
}

const AtlasGlyph* GlyphAtlas::Disc() {
    if (disc_) {
        return &*disc_;
    }
    constexpr int kDiameter = 64;
    GlyphBitmap bitmap;
    bitmap.width = bitmap.height = kDiameter;
    bitmap.pixels.resize(kDiameter * kDiameter);
    const float radius = kDiameter * 0.5f;
    for (int y = 0; y < kDiameter; ++y) {
        for (int x = 0; x < kDiameter; ++x) {
            // Distances run from pixel centres, and coverage fades over the last pixel of the
            // radius. At (0, 31) the distance is about 31.504, so coverage is 0.496 and the stored
            // byte 126.
            const float dx = static_cast<float>(x) + 0.5f - radius;
            const float dy = static_cast<float>(y) + 0.5f - radius;
            const float inside = std::clamp(radius - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            bitmap.pixels[static_cast<std::size_t>(y * kDiameter + x)] =
                static_cast<std::uint8_t>(inside * 255.0f + 0.5f);
        }
    }
    int x = 0;
    int y = 0;
    if (!Reserve(kDiameter, kDiameter, x, y)) {
        return nullptr;
    }
    Blit(bitmap, x, y);
    disc_ = AtlasGlyph{x, y, kDiameter, kDiameter, 0, 0, 0.0f};
    return &*disc_;
}

bool GlyphAtlas::Reserve(int width, int height, int& x, int& y) {
    // Tested first, so a bitmap that could never fit does not close the current shelf.
    if (width + kPadding > size_ || height + kPadding > size_) {
        return false;
    }
    // Opens a new shelf below the tallest bitmap of this one. With size 1024 and shelfX_ at 1000,
    // a width of 30 needs 1031, so a shelf at y = 0 with height 40 is followed by one at y = 41.
    if (shelfX_ + width + kPadding > size_) {
        shelfY_ += shelfHeight_ + kPadding;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + height + kPadding > size_) {
        return false;
    }
    x = shelfX_;
    y = shelfY_;
    shelfX_ += width + kPadding;
    shelfHeight_ = std::max(shelfHeight_, height);
    return true;
}

void GlyphAtlas::Blit(const GlyphBitmap& bitmap, int x, int y) {
    if (bitmap.width == 0) {
        return;
    }
    for (int row = 0; row < bitmap.height; ++row) {
        std::copy_n(bitmap.pixels.begin() + row * bitmap.width, bitmap.width,
                    pixels_.begin() + (y + row) * size_ + x);
    }
    // Raised only when pixels were written; blank bitmaps return earlier and cause no new upload.
    ++version_;
}

namespace {

/// How much of a source pixel at (dx, dy) reaches the centre of a disc of that radius.
std::vector<float> DiscReach(int radius) {
    const int side = 2 * radius + 1;
    std::vector<float> reach(static_cast<std::size_t>(side * side));
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            // The half pixel softens the rim. For radius 2 the centre is clamped to 1, a pixel 2
            // away gets 0.5, one at (2, 1) about 0.26, and the corner at (2, 2) gets 0.
            reach[(dy + radius) * side + dx + radius] = std::clamp(
                static_cast<float>(radius) + 0.5f - std::hypot(float(dx), float(dy)), 0.0f, 1.0f);
        }
    }
    return reach;
}

}  // namespace

GlyphBitmap Dilate(const GlyphBitmap& bitmap, int radius) {
    if (bitmap.width == 0 || radius <= 0) {
        return bitmap;
    }
    GlyphBitmap out;
    out.advance = bitmap.advance;
    out.width = bitmap.width + 2 * radius;
    out.height = bitmap.height + 2 * radius;
    // Moving the origin back by the radius keeps the grown glyph centred under the plain one,
    // while the advance stays the same so both line up along the text.
    out.offsetX = bitmap.offsetX - radius;
    out.offsetY = bitmap.offsetY - radius;
    out.pixels.assign(static_cast<std::size_t>(out.width * out.height), 0);
    // Every glyph of the first frame is outlined: the disc is worked out once, not per pixel.
    const std::vector<float> reach = DiscReach(radius);
    const int side = 2 * radius + 1;
    // Each inked pixel spreads over the disc around it; most of a glyph's box is blank and
    // spreads nothing. The largest reach wins, as it would gathered from the other side.
    std::vector<float> best(out.pixels.size(), 0.0f);
    for (int sy = 0; sy < bitmap.height; ++sy) {
        for (int sx = 0; sx < bitmap.width; ++sx) {
            const float ink = bitmap.pixels[sy * bitmap.width + sx];
            if (ink == 0.0f) {
                continue;
            }
            for (int dy = 0; dy < side; ++dy) {
                // The source pixel sits at (sx + radius, sy + radius) in the output, so its disc
                // starts at (sx, sy). The output is 2 * radius larger each way, so the disc never
                // crosses an edge and needs no clipping.
                float* row = &best[(sy + dy) * out.width + sx];
                const float* disc = &reach[dy * side];
                for (int dx = 0; dx < side; ++dx) {
                    row[dx] = std::max(row[dx], disc[dx] * ink);
                }
            }
        }
    }
    // Reach is at most 1 and ink at most 255, so the values fit a byte; fractions are cut off.
    std::transform(best.begin(), best.end(), out.pixels.begin(),
                   [](float value) { return static_cast<std::uint8_t>(value); });
    return out;
}

}  // namespace engine
