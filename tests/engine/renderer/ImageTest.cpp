#include "engine/renderer/Image.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/engine/EngineFixture.h"
#include "tests/engine/PngFixture.h"
#include "tests/support/FreshLogOnce.h"

using namespace cocos2d;

TEST(ImageTest, DecodesEveryColourType) {
    struct Case {
        const char* what;
        std::vector<unsigned char> png;
        bool alpha;
        std::vector<unsigned char> firstPixel;
    };
    const std::vector<png_color> palette = {{10, 20, 30}, {40, 50, 60}};
    const Case cases[] = {
        {"rgb", enginetest::makePng(2, 1, PNG_COLOR_TYPE_RGB, {1, 2, 3, 4, 5, 6}), false, {1, 2, 3}},
        {"rgba", enginetest::makePng(1, 2, PNG_COLOR_TYPE_RGBA, {9, 8, 7, 6, 5, 4, 3, 2}), true, {9, 8, 7, 6}},
        {"palette", enginetest::makePng(2, 1, PNG_COLOR_TYPE_PALETTE, {1, 0}, 8, palette), false, {40, 50, 60}},
        {"palette+trns", enginetest::makePng(2, 1, PNG_COLOR_TYPE_PALETTE, {1, 0}, 8, palette, {255, 0}), true,
         {40, 50, 60, 0}},
        {"grey", enginetest::makePng(2, 1, PNG_COLOR_TYPE_GRAY, {77, 1}), false, {77, 77, 77}},
        {"grey+alpha", enginetest::makePng(1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, {77, 200}), true, {77, 77, 77, 200}},
        {"rgb16", enginetest::makePng(1, 1, PNG_COLOR_TYPE_RGB, {200, 100, 50}, 16), false, {200, 100, 50}},
    };
    for (const Case& c : cases) {
        Image img;
        ASSERT_TRUE(img.initWithImageData(c.png.data(), static_cast<ssize_t>(c.png.size()))) << c.what;
        EXPECT_EQ(img.hasAlpha(), c.alpha) << c.what;
        EXPECT_EQ(img.getBitPerPixel(), c.alpha ? 32 : 24);
        EXPECT_EQ(img.getRenderFormat(), c.alpha ? Texture2D::PixelFormat::RGBA8888 : Texture2D::PixelFormat::RGB888);
        EXPECT_EQ(img.getDataLen(), img.getWidth() * img.getHeight() * (c.alpha ? 4 : 3));
        for (size_t i = 0; i < c.firstPixel.size(); ++i) EXPECT_EQ(img.getData()[i], c.firstPixel[i]) << c.what;
    }
}

TEST(ImageTest, RejectsWhatIsNotAWholePng) {
    const auto good = enginetest::makePng(4, 4, PNG_COLOR_TYPE_RGB, std::vector<unsigned char>(48, 9));
    std::vector<std::vector<unsigned char>> bad = {
        {},
        {'B', 'M', 0, 0},
        std::vector<unsigned char>(good.begin(), good.begin() + static_cast<long>(good.size() / 2)),
    };
    auto corrupt = good;
    corrupt[40] ^= 0xFF;  // inside the image data
    bad.push_back(corrupt);
    for (const auto& b : bad) {
        Image img;
        EXPECT_FALSE(img.initWithImageData(b.data(), static_cast<ssize_t>(b.size())));
        EXPECT_EQ(img.getData(), nullptr);
    }
}

// A chunk that declares far more bytes than the file holds is refused before
// libpng allocates them: 49 bytes once asked for 1.9 GB.
TEST(ImageTest, AChunkDeclaringGigabytesIsRefusedAtOnce) {
    std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const auto appendWord = [&png](uint32_t word) {
        for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<unsigned char>(word >> shift));
    };
    // A 1x1 RGB header with its checksum, then an sPLT chunk of 0x73737373 bytes.
    const unsigned char header[] = {'I', 'H', 'D', 'R', 0, 0, 0, 1, 0, 0, 0, 1, 8, 2, 0, 0, 0};
    appendWord(13);
    png.insert(png.end(), std::begin(header), std::end(header));
    appendWord(static_cast<uint32_t>(crc32(0, header, sizeof header)));
    appendWord(0x73737373);
    for (const char c : {'s', 'P', 'L', 'T'}) png.push_back(static_cast<unsigned char>(c));
    png.insert(png.end(), 8, 's');
    ASSERT_EQ(png.size(), 49u);
    Image img;
    EXPECT_FALSE(img.initWithImageData(png.data(), static_cast<ssize_t>(png.size())));
    EXPECT_EQ(img.getData(), nullptr);

    // The chunk walk refuses only what cannot fit: a whole picture followed
    // by bytes that are no chunk still decodes.
    auto good = enginetest::makePng(2, 2, PNG_COLOR_TYPE_RGB, std::vector<unsigned char>(12, 7));
    good.insert(good.end(), {0xFF, 0xFF, 0xFF, 0xFF, 'j', 'u', 'n', 'k', 1, 2});
    Image whole;
    EXPECT_TRUE(whole.initWithImageData(good.data(), static_cast<ssize_t>(good.size())));
}

// libpng's reason for giving up on a damaged file (a chunk of no known
// type, a file cut short after a whole chunk) is a line of the log, "Image:
// libpng error: ...", written once a run however often the file is read.
TEST(ImageTest, LibpngsReasonForRefusingAFileIsALogLineWrittenOnce) {
    const auto good = enginetest::makePng(4, 4, PNG_COLOR_TYPE_RGB, std::vector<unsigned char>(48, 9));
    auto corrupt = good;
    corrupt[40] ^= 0xFF;  // inside the image data
    constexpr long kEndChunkBytes = 12;
    const std::vector<unsigned char> withoutEnd(good.begin(), good.end() - kEndChunkBytes);
    const std::vector<unsigned char>* files[] = {&corrupt, &withoutEnd};
    testsupport::freshLogOnce();
    testing::internal::CaptureStderr();
    for (int read = 0; read < 2; ++read) {
        for (const auto* file : files) {
            Image img;
            EXPECT_FALSE(img.initWithImageData(file->data(), static_cast<ssize_t>(file->size())));
        }
    }
    std::istringstream err(testing::internal::GetCapturedStderr());
    std::map<std::string, int> lines;
    for (std::string line; std::getline(err, line);) ++lines[line];
    EXPECT_EQ(lines.size(), 2u);
    for (const auto& [line, times] : lines) {
        EXPECT_EQ(line.rfind("Image: libpng error: ", 0), 0u) << line;
        EXPECT_EQ(times, 1) << line;
    }
    EXPECT_EQ(lines.count("Image: libpng error: truncated PNG data"), 1u);
}
