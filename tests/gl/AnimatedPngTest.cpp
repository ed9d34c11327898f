/*
 * Encodes small pictures as an animated PNG and takes the bytes apart again to check them. Chunks
 * splits the file, Read32 reads the numbers inside, and stb_image serves as an independent reader,
 * once for the first frame as a still picture and once to unpack the raw rows of a later one. The
 * last test covers the recorder that thins out the frames, and the halving of a picture.
 */
#include <gtest/gtest.h>

#include <stb_image.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/gl/AnimatedPng.h"

// The buffer it returns comes from malloc and belongs to the caller, hence the std::free at the
// end of the test.
extern "C" char* stbi_zlib_decode_malloc(const char* buffer, int len, int* outlen);

namespace engine {
namespace {

Image Filled(int width, int height, std::uint8_t shade) {
    Image image{width, height, {}};
    image.rgba.assign(static_cast<std::size_t>(width * height * 4), shade);
    return image;
}

void Paint(Image& image, int x, int y, std::uint8_t red) {
    image.rgba[static_cast<std::size_t>((y * image.width + x) * 4)] = red;
}

// PNG stores its numbers with the highest byte first, so the bytes 0, 0, 1, 4 read as 260.
std::uint32_t Read32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) << 24 | static_cast<std::uint32_t>(bytes[at + 1]) << 16 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 8 | bytes[at + 3];
}

struct Chunk {
    std::string type;
    std::vector<std::uint8_t> data;
};

std::vector<Chunk> Chunks(const std::vector<std::uint8_t>& png) {
    std::vector<Chunk> chunks;
    // The 8-byte signature is skipped. A chunk is 4 bytes of length, 4 of type, the data and 4 of
    // checksum, so the next one starts 12 + length further on; an IHDR with 13 data bytes takes
    // 25. The checksum is not looked at.
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::uint32_t length = Read32(png, at);
        chunks.push_back({std::string(png.begin() + static_cast<std::ptrdiff_t>(at + 4),
                                      png.begin() + static_cast<std::ptrdiff_t>(at + 8)),
                          {png.begin() + static_cast<std::ptrdiff_t>(at + 8),
                           png.begin() + static_cast<std::ptrdiff_t>(at + 8 + length)}});
        at += 12 + length;
    }
    return chunks;
}

TEST(AnimatedPngTest, FirstFrameIsAPlainPictureAndLaterOnesOnlyWhatChanged) {
    Image first = Filled(8, 6, 40);
    Image second = first;
    Paint(second, 2, 1, 200);
    Paint(second, 5, 3, 220);
    const Image third = second;  // nothing moves
    const std::vector<std::uint8_t> png = EncodeAnimatedPng({first, second, third}, 33);
    ASSERT_FALSE(png.empty());

    int width = 0, height = 0, channels = 0;
    stbi_uc* decoded = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &width,
                                             &height, &channels, 4);
    ASSERT_NE(decoded, nullptr) << "an ordinary PNG reader sees the first frame";
    EXPECT_EQ(width, 8);
    EXPECT_EQ(height, 6);
    EXPECT_EQ(std::memcmp(decoded, first.rgba.data(), first.rgba.size()), 0);
    stbi_image_free(decoded);

    std::vector<Chunk> frames;
    std::vector<Chunk> parts;
    for (const Chunk& chunk : Chunks(png)) {
        if (chunk.type == "acTL") {
            EXPECT_EQ(Read32(chunk.data, 0), 3u) << "frames";
            EXPECT_EQ(Read32(chunk.data, 4), 0u) << "loops for ever";
        } else if (chunk.type == "fcTL") {
            frames.push_back(chunk);
        } else if (chunk.type == "fdAT") {
            parts.push_back(chunk);
        }
    }
    ASSERT_EQ(frames.size(), 3u);
    ASSERT_EQ(parts.size(), 2u);
    // The second frame is the box from (2, 1) to (5, 3).
    EXPECT_EQ(Read32(frames[1].data, 4), 4u);
    // Both corners belong to the box: 5 - 2 + 1 = 4 wide and 3 - 1 + 1 = 3 high.
    EXPECT_EQ(Read32(frames[1].data, 8), 3u);
    EXPECT_EQ(Read32(frames[1].data, 12), 2u);
    EXPECT_EQ(Read32(frames[1].data, 16), 1u);
    // An unchanged frame still has a (1 x 1) rectangle.
    EXPECT_EQ(Read32(frames[2].data, 4), 1u);
    EXPECT_EQ(Read32(frames[2].data, 8), 1u);
    // Sequence numbers run through frame controls and frame data alike.
    EXPECT_EQ(Read32(frames[1].data, 0), 1u);
    // Number 0 went to the first frame's control; its pixels are in IDAT, which carries no number.
    EXPECT_EQ(Read32(parts[0].data, 0), 2u);
    EXPECT_EQ(Read32(frames[2].data, 0), 3u);

    // The stored rows of the box, un-filtered, are the second frame's pixels there.
    int size = 0;
    // The data of an fdAT chunk opens with its 4-byte sequence number, and the zlib stream starts
    // after it.
    char* rows = stbi_zlib_decode_malloc(reinterpret_cast<const char*>(parts[0].data.data() + 4),
                                         static_cast<int>(parts[0].data.size() - 4), &size);
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(size, 3 * (4 * 4 + 1));
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(rows);
    for (int row = 0; row < 3; ++row) {
        const std::uint8_t* line = bytes + row * 17;
        ASSERT_EQ(line[0], 1) << "sub filter";
        std::uint8_t previous[4] = {0, 0, 0, 0};
        for (int x = 0; x < 4; ++x) {
            for (int c = 0; c < 4; ++c) {
                // Sub stores each byte as the difference from the same channel one pixel to the
                // left, modulo 256. Red goes from 200 to 40 in the first row, stored as 96, and
                // 200 + 96 = 296 wraps back to 40.
                previous[c] = static_cast<std::uint8_t>(line[1 + x * 4 + c] + previous[c]);
                const std::size_t at = static_cast<std::size_t>(((1 + row) * 8 + 2 + x) * 4 + c);
                EXPECT_EQ(previous[c], second.rgba[at]) << row << " " << x << " " << c;
            }
        }
    }
    std::free(rows);
}

TEST(AnimatedPngTest, NoFramesOrFramesOfDifferentSizesGiveNothing) {
    EXPECT_TRUE(EncodeAnimatedPng({}, 33).empty());
    EXPECT_TRUE(EncodeAnimatedPng({Filled(4, 4, 0), Filled(4, 5, 0)}, 33).empty());
    EXPECT_TRUE(EncodeAnimatedPng({Image{}}, 33).empty());
}

TEST(AnimatedPngTest, RecorderKeepsTheLastFramesAtHalfSize) {
    FrameRecorder recorder(3, 2);
    int kept = 0;
    for (int frame = 0; frame < 10; ++frame) {
        // Wants() is asked on every frame, also on those it turns down, and with a step of 2 says
        // yes to 5 of 10.
        if (recorder.Wants()) {
            recorder.Keep(Filled(8, 6, static_cast<std::uint8_t>(frame)));
            ++kept;
        }
    }
    EXPECT_EQ(kept, 5) << "every other frame";
    EXPECT_EQ(recorder.size(), 3u) << "only the last ones";
    const Image half = HalfSize(Filled(8, 6, 90));
    EXPECT_EQ(half.width, 4);
    EXPECT_EQ(half.height, 3);
    EXPECT_EQ(half.rgba[0], 90);
    EXPECT_FALSE(FrameRecorder(3, 1).Write("/nonexistent-dir/x.png")) << "nothing recorded";
}

}  // namespace
}  // namespace engine
