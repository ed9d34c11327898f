/*
 * Converts between RGBA pixel buffers and image files through the stb libraries. Writing encodes
 * the PNG into a string in memory first and then saves that string in one go, so a failed encode
 * leaves the target file untouched. Reading expands whatever the file holds to four channels. Both
 * directions log their failures and report them through the return value.
 */
#include "engine/gl/Image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <fstream>
#include <memory>
#include <string>

#include "engine/Log.h"

namespace engine {
namespace {

void AppendBytes(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
}

}  // namespace

Color Image::At(int x, int y) const {
    // Rows are packed without padding, so in an image 10 wide pixel (3, 2) starts at byte (2 * 10
    // + 3) * 4 = 92. Nothing checks the range here: x and y must lie inside the image.
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                           static_cast<std::size_t>(x)) *
                          4;
    return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f};
}

bool WritePng(const std::string& path, const Image& image) {
    if (image.empty() ||
        image.rgba.size() < static_cast<std::size_t>(image.width * image.height * 4)) {
        Log::Error("Screenshot: nothing has been rendered to write to " + path);
        return false;
    }
    std::string png;
    if (stbi_write_png_to_func(AppendBytes, &png, image.width, image.height, 4, image.rgba.data(),
                               image.width * 4) == 0) {
        Log::Error("Screenshot: cannot encode the picture for " + path);
        return false;
    }
    // Written here, not by the encoder: it never looks whether its writes reached the disk.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(png.data(), static_cast<std::streamsize>(png.size()));
    // Closing flushes the stream's buffer, so the test below also catches a write that fails only
    // at the end, besides a failed open.
    out.close();
    if (!out) {
        Log::Error("Screenshot: cannot write " + path);
        return false;
    }
    return true;
}

Image ReadImage(const std::string& path) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // The last argument asks for four channels whatever the file has; channels receives the file's
    // own count and is not used. The deleter releases the pixels on each way out.
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load(path.c_str(), &width, &height, &channels, 4), stbi_image_free);
    if (!pixels) {
        Log::Error("Images: cannot read " + path + ": " + stbi_failure_reason());
        return {};
    }
    Image image{width, height, {}};
    image.rgba.assign(pixels.get(), pixels.get() + static_cast<std::size_t>(width * height * 4));
    return image;
}

}  // namespace engine
