#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/gl/Image.h"

namespace engine {

/// The frames as one animated PNG (APNG; viewers without animation show the first frame), each
/// shown `delayMs`, looping. Frames after the first are stored as the rectangle that changed
/// since the one before, so a mostly still scene stays small. All frames must share one size;
/// empty when there are none or they differ.
std::vector<std::uint8_t> EncodeAnimatedPng(const std::vector<Image>& frames, int delayMs);

/// The image at half its width and height, each pixel the mean of four.
Image HalfSize(const Image& image);

/// Keeps the last frames of a run (drawn 60 a second), every `every`th one at half size, to write
/// them as an animated PNG that plays at the speed of the game.
class FrameRecorder {
public:
    FrameRecorder(int keep, int every) : keep_(keep), every_(every) {}

    /// Offers the frame just drawn; true when this one is kept (the caller reads its pixels).
    bool Wants();
    void Keep(const Image& frame);
    std::size_t size() const { return frames_.size(); }
    /// False with a logged error when there is nothing to write or the file cannot be written.
    bool Write(const std::string& path) const;

private:
    int keep_;
    int every_;
    int offered_ = 0;
    std::deque<Image> frames_;
};

}  // namespace engine
