/*
 * Records game frames and encodes them as an animated PNG. FrameRecorder counts the frames offered
 * to it, stores halved copies in a bounded queue, and on Write hands them to EncodeAnimatedPng,
 * which builds the whole file in memory. The caller asks Wants once per drawn frame and calls Keep
 * when the answer is true. Each frame after the first carries just the rectangle that changed,
 * which works because every frame is left on the canvas for the next one to draw over.
 */
#include "engine/gl/AnimatedPng.h"

#include <algorithm>
#include <cstdlib>
#include <array>
#include <fstream>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/Log.h"

// Debian's libstb exports stb_image_write's deflate, which its header only declares inside the
// implementation part.
extern "C" unsigned char* stbi_zlib_compress(unsigned char* data, int data_len, int* out_len,
                                             int quality);

namespace engine {
namespace {

/// The CRC-32 every PNG chunk ends with (polynomial 0xEDB88320).
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc) {
    // Built once, on the first call: entry n is the result of pushing the eight bits of n through
    // the polynomial, so the loop below handles a whole byte per step.
    static const std::array<std::uint32_t, 256> kTable = [] {
        std::array<std::uint32_t, 256> table{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            table[n] = c;
        }
        return table;
    }();
    // The value is inverted on entry and again on return, so a run starts with 0 and an earlier
    // result passed as crc continues that run.
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) {
        crc = kTable[(crc ^ data[i]) & 0xFFu] ^ (crc >> 8);
    }
    return ~crc;
}

class PngWriter {
public:
    void Signature() {
        static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        out_.insert(out_.end(), std::begin(kSignature), std::end(kSignature));
    }
    // The length field counts the data alone, while the CRC covers type and data. That is why
    // start is taken after the length has been written. Empty data is valid and gives a length of
    // 0, as for IEND.
    void Chunk(std::string_view type, const std::vector<std::uint8_t>& data) {
        Put32(static_cast<std::uint32_t>(data.size()));
        const std::size_t start = out_.size();
        out_.insert(out_.end(), type.begin(), type.end());
        out_.insert(out_.end(), data.begin(), data.end());
        Put32(Crc32(out_.data() + start, out_.size() - start, 0));
    }
    std::vector<std::uint8_t> Take() { return std::move(out_); }

    // PNG stores integers with the high byte first: 1000 becomes 00 00 03 E8.
    static void Append32(std::vector<std::uint8_t>& to, std::uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            to.push_back(static_cast<std::uint8_t>(value >> shift));
        }
    }
    static void Append16(std::vector<std::uint8_t>& to, std::uint16_t value) {
        to.push_back(static_cast<std::uint8_t>(value >> 8));
        to.push_back(static_cast<std::uint8_t>(value));
    }

private:
    void Put32(std::uint32_t value) { Append32(out_, value); }

    std::vector<std::uint8_t> out_;
};

struct Box {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

/// Where two frames differ; a 1 x 1 box when they do not (an APNG frame cannot be empty).
Box Changed(const Image& before, const Image& after) {
    // The box starts inside out, so the first differing pixel sets all four edges and x1 stays -1
    // when there is none. Pixels differing at (3,5) and (6,5) give x 3, y 5, width 4, height 1.
    // Both images must have the same size, which EncodeAnimatedPng checks beforehand.
    int x0 = after.width, y0 = after.height, x1 = -1, y1 = -1;
    for (int y = 0; y < after.height; ++y) {
        const auto row = static_cast<std::size_t>(y) * static_cast<std::size_t>(after.width) * 4;
        for (int x = 0; x < after.width; ++x) {
            const std::size_t i = row + static_cast<std::size_t>(x) * 4;
            if (!std::equal(after.rgba.begin() + static_cast<std::ptrdiff_t>(i),
                            after.rgba.begin() + static_cast<std::ptrdiff_t>(i + 4),
                            before.rgba.begin() + static_cast<std::ptrdiff_t>(i))) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    return x1 < 0 ? Box{0, 0, 1, 1} : Box{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

/// Rows of the box, each after the "sub" filter byte, deflated in a zlib stream.
std::optional<std::vector<std::uint8_t>> Compressed(const Image& image, const Box& box) {
    std::vector<std::uint8_t> rows;
    rows.reserve(static_cast<std::size_t>(box.height) *
                 (static_cast<std::size_t>(box.width) * 4 + 1));
    for (int y = box.y; y < box.y + box.height; ++y) {
        rows.push_back(1);  // sub: each byte less the same channel of the pixel to its left
        // Byte offset of the box's first pixel in this row of the full image.
        const std::size_t start = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                                   static_cast<std::size_t>(box.x)) *
                                  4;
        for (int i = 0; i < box.width * 4; ++i) {
            const std::uint8_t here = image.rgba[start + static_cast<std::size_t>(i)];
            // The first pixel of a row counts its left neighbour as 0 even when the box starts
            // inside the image, because a decoder sees the box alone. The difference wraps modulo
            // 256: 5 after 10 is stored as 251, and adding 10 gives 5 again.
            const std::uint8_t left = i >= 4 ? image.rgba[start + static_cast<std::size_t>(i - 4)] : 0;
            rows.push_back(static_cast<std::uint8_t>(here - left));
        }
    }
    int size = 0;
    // stb allocates with malloc.
    const std::unique_ptr<unsigned char, decltype(&std::free)> deflated(
        stbi_zlib_compress(rows.data(), static_cast<int>(rows.size()), &size, 8), &std::free);
    // A failure here makes EncodeAnimatedPng return nothing at all, not a file with a frame left
    // out.
    if (!deflated || size <= 0) {
        return std::nullopt;
    }
    return std::vector<std::uint8_t>(deflated.get(), deflated.get() + size);
}

}  // namespace

std::vector<std::uint8_t> EncodeAnimatedPng(const std::vector<Image>& frames, int delayMs) {
    if (frames.empty() || frames.front().empty()) {
        return {};
    }
    const int width = frames.front().width, height = frames.front().height;
    // All frames are checked before any byte is written. The later pixel loops index rgba without
    // bounds checks and rely on these sizes.
    for (const Image& frame : frames) {
        if (frame.width != width || frame.height != height ||
            frame.rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
            return {};
        }
    }
    PngWriter png;
    png.Signature();
    std::vector<std::uint8_t> header;
    PngWriter::Append32(header, static_cast<std::uint32_t>(width));
    PngWriter::Append32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, deflate, no interlace
    png.Chunk("IHDR", header);
    std::vector<std::uint8_t> control;
    PngWriter::Append32(control, static_cast<std::uint32_t>(frames.size()));
    PngWriter::Append32(control, 0);  // loop for ever
    png.Chunk("acTL", control);

    // fcTL and fdAT chunks share this one counter, while IDAT carries no number. Three frames give
    // fcTL 0, IDAT, fcTL 1, fdAT 2, fcTL 3, fdAT 4; a gap or a repeat makes the animation invalid.
    std::uint32_t sequence = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // The first frame has to cover the whole canvas, since its IDAT is also the still picture.
        const Box box = i == 0 ? Box{0, 0, width, height} : Changed(frames[i - 1], frames[i]);
        std::vector<std::uint8_t> frame;
        PngWriter::Append32(frame, sequence++);
        PngWriter::Append32(frame, static_cast<std::uint32_t>(box.width));
        PngWriter::Append32(frame, static_cast<std::uint32_t>(box.height));
        PngWriter::Append32(frame, static_cast<std::uint32_t>(box.x));
        PngWriter::Append32(frame, static_cast<std::uint32_t>(box.y));
        // The delay is a fraction of a second, this numerator over the 1000 below, so it reads as
        // milliseconds. The clamp fits it into 16 bits and keeps it above zero.
        PngWriter::Append16(frame, static_cast<std::uint16_t>(std::clamp(delayMs, 1, 65535)));
        PngWriter::Append16(frame, 1000);
        frame.push_back(0);  // dispose: leave the frame as drawn
        frame.push_back(0);  // blend: the rectangle replaces what was there
        png.Chunk("fcTL", frame);
        const auto data = Compressed(frames[i], box);
        if (!data) {
            return {};
        }
        if (i == 0) {
            png.Chunk("IDAT", *data);
        } else {
            std::vector<std::uint8_t> part;
            PngWriter::Append32(part, sequence++);
            part.insert(part.end(), data->begin(), data->end());
            png.Chunk("fdAT", part);
        }
    }
    png.Chunk("IEND", {});
    return png.Take();
}

Image HalfSize(const Image& image) {
    // Integer division drops the last column or row of an odd size: a width of 5 gives 2, read
    // from columns 0 to 3. This also keeps 2 * x + 1 inside the image.
    Image half{image.width / 2, image.height / 2, {}};
    half.rgba.resize(static_cast<std::size_t>(half.width) * static_cast<std::size_t>(half.height) * 4);
    const auto at = [&image](int x, int y, int channel) {
        return static_cast<int>(image.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                                            static_cast<std::size_t>(x)) *
                                               4 +
                                           static_cast<std::size_t>(channel)]);
    };
    for (int y = 0; y < half.height; ++y) {
        for (int x = 0; x < half.width; ++x) {
            for (int c = 0; c < 4; ++c) {
                const int sum = at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) +
                                at(2 * x, 2 * y + 1, c) + at(2 * x + 1, 2 * y + 1, c);
                // Adding 2 before dividing rounds to nearest: a sum of 7 gives 2, where plain
                // division would give 1.
                half.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(half.width) +
                           static_cast<std::size_t>(x)) *
                              4 +
                          static_cast<std::size_t>(c)] = static_cast<std::uint8_t>((sum + 2) / 4);
            }
        }
    }
    return half;
}

bool FrameRecorder::Wants() {
    // The counter moves on every call, so a second call for the same frame would shift the rhythm.
    // With every_ at 3, offers 0, 3 and 6 are kept; the floor of 1 avoids a division by zero.
    return offered_++ % std::max(every_, 1) == 0;
}

void FrameRecorder::Keep(const Image& frame) {
    frames_.push_back(HalfSize(frame));
    // The oldest frames go first, and at least one stays even when keep_ is zero or negative.
    while (static_cast<int>(frames_.size()) > std::max(keep_, 1)) {
        frames_.pop_front();
    }
}

bool FrameRecorder::Write(const std::string& path) const {
    // Milliseconds between kept frames at 60 a second, rounded to nearest by the 30: every_ at 1
    // gives 17, at 3 gives 50.
    const int frameMs = (std::max(every_, 1) * 1000 + 30) / 60;
    const std::vector<std::uint8_t> bytes =
        EncodeAnimatedPng(std::vector<Image>(frames_.begin(), frames_.end()), frameMs);
    // The encoder also returns nothing when the frame sizes differ or compression fails.
    if (bytes.empty()) {
        Log::Error("Recording: no frames to write to " + path);
        return false;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        Log::Error("Recording: cannot write " + path);
        return false;
    }
    return true;
}

}  // namespace engine
