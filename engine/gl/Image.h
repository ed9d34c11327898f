#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Material.h"

namespace engine {

/// RGBA pixels, 8 bits a channel, first row at the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0; }
    /// Channels of one pixel; (0, 0) is the top-left corner.
    Color At(int x, int y) const;
};

/// Writes the image as PNG; false with a logged error when it cannot.
bool WritePng(const std::string& path, const Image& image);
/// Reads a PNG (or any format stb_image knows) into RGBA; empty with a logged error on failure.
Image ReadImage(const std::string& path);

}  // namespace engine
