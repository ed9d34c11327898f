#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/text/TextLayout.h"

namespace engine {

/// Where a label's cell lies in the sheet, in texture coordinates (0..1, v down).
struct LabelCell {
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 0.0f;
    float v1 = 0.0f;
};

/// Short labels (the cube numbers "2" … "512K") each drawn once, centred and fitted into a square
/// cell of one coverage image, so every face of every cube samples the same texture.
class LabelSheet {
public:
    LabelSheet(FontLibrary& fonts, GlyphAtlas& atlas, std::string font, int cellSize = 128,
               int columns = 8);

    /// The label's cell, drawn on first use; null when the label is empty, its font is missing
    /// or the sheet is full (logged once).
    std::optional<LabelCell> Cell(std::string_view label);

    int size() const { return size_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    std::uint64_t version() const { return version_; }
    std::size_t labelCount() const { return cells_.size(); }

private:
    bool Draw(std::string_view label, int cellX, int cellY);

    TextLayout layout_;
    const GlyphAtlas& atlas_;
    std::string font_;
    int cellSize_;
    int columns_;
    int size_;
    std::vector<std::uint8_t> pixels_;
    std::unordered_map<std::string, LabelCell> cells_;
    std::uint64_t version_ = 1;
    bool fullReported_ = false;
};

}  // namespace engine
