/*
 * Draws each label once into the next free square cell of one coverage image and returns the
 * cell's texture coordinates. Cell looks for a known label first; on a miss it picks a slot and
 * has Draw measure the text, shrink it to fit and copy its glyphs out of the atlas. Only a
 * successful draw is recorded and raises the version. The number of recorded cells doubles as the
 * next slot's index, so an entry may not be removed without giving its slot away twice.
 */
#include "engine/text/LabelSheet.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine {
namespace {

constexpr float kFill = 0.8f;   // of the cell the widest label may take
constexpr int kStartSize = 96;  // pixel height before fitting

}  // namespace

LabelSheet::LabelSheet(FontLibrary& fonts, GlyphAtlas& atlas, std::string font, int cellSize,
                       int columns)
    : layout_(fonts, atlas),
      atlas_(atlas),
      font_(std::move(font)),
      cellSize_(cellSize),
      columns_(columns),
      size_(cellSize * columns),
      pixels_(static_cast<std::size_t>(size_ * size_), 0) {}

std::optional<LabelCell> LabelSheet::Cell(std::string_view label) {
    if (label.empty()) {
        return std::nullopt;
    }
    if (const auto it = cells_.find(std::string(label)); it != cells_.end()) {
        return it->second;
    }
    const int index = static_cast<int>(cells_.size());
    if (index >= columns_ * columns_) {
        if (!fullReported_) {
            Log::Error("Fonts: the label sheet is full; \"" + std::string(label) +
                       "\" and later labels are not drawn");
            fullReported_ = true;
        }
        return std::nullopt;
    }
    // Slots fill row by row. With 8 columns of 128 pixels, index 10 is column 2, row 1: pixel
    // (256, 128), so u0 is 256 / 1024 = 0.25 and v0 is 0.125.
    const int cellX = (index % columns_) * cellSize_;
    const int cellY = (index / columns_) * cellSize_;
    // A failed draw records nothing, so the slot stays free and the same label is tried again on
    // the next call.
    if (!Draw(label, cellX, cellY)) {
        return std::nullopt;
    }
    const auto size = static_cast<float>(size_);
    const LabelCell cell{cellX / size, cellY / size, (cellX + cellSize_) / size,
                         (cellY + cellSize_) / size};
    cells_.emplace(std::string(label), cell);
    ++version_;
    return cell;
}

bool LabelSheet::Draw(std::string_view label, int cellX, int cellY) {
    TextStyle style;
    style.size = kStartSize;
    const TextBlock measured = layout_.Measure(label, font_, style);
    if (measured.width <= 0.0f) {
        return false;
    }
    const float room = kFill * static_cast<float>(cellSize_);
    // The cap of 1 means text only ever shrinks. In a 128 cell the room is 102.4, so a label
    // measured 204.8 wide and 100 high gets 0.5 and size 48.
    const float fit = std::min({1.0f, room / measured.width, room / measured.height});
    style.size = std::max(4, static_cast<int>(kStartSize * fit));
    const TextBlock block = layout_.Layout(label, font_, style);
    const float left = cellX + (cellSize_ - block.width) * 0.5f;
    const float top = cellY + (cellSize_ - block.height) * 0.5f;
    // Read after Layout, which may have just added this label's glyphs to the atlas.
    const int atlasSize = atlas_.size();
    const auto& source = atlas_.pixels();
    for (const PlacedGlyph& placed : block.glyphs) {
        const AtlasGlyph& glyph = *placed.glyph;
        const int x0 = static_cast<int>(left + placed.x + 0.5f);
        const int y0 = static_cast<int>(top + placed.y + 0.5f);
        for (int y = 0; y < glyph.height; ++y) {
            const int ty = y0 + y;
            // Clipping to the cell keeps an overhanging glyph out of the neighbouring labels and
            // inside the image.
            if (ty < cellY || ty >= cellY + cellSize_) {
                continue;
            }
            for (int x = 0; x < glyph.width; ++x) {
                const int tx = x0 + x;
                if (tx < cellX || tx >= cellX + cellSize_) {
                    continue;
                }
                auto& target = pixels_[static_cast<std::size_t>(ty * size_ + tx)];
                // Neighbouring glyph boxes may overlap; the maximum stops the empty corner of one
                // from erasing the other.
                target = std::max(
                    target,
                    source[static_cast<std::size_t>((glyph.y + y) * atlasSize + glyph.x + x)]);
            }
        }
    }
    return true;
}

}  // namespace engine
