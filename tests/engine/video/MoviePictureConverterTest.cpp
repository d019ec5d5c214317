// A movie's decoded picture converted to the tight RGBA rows the player
// shows: every pixel in its place, and nothing written past the picture's
// last pixel, at the widths the converter writes past a row's end (under 16
// pixels, or 8 to 15 past a multiple of 16) as at the others. One converter
// takes every case, as a decoder takes pictures that change size.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixdesc.h>
}

#include "engine/video/MoviePictureConverter.h"
#include "tests/engine/video/PictureFrames.h"

namespace pictureconverter {

using cocos2d::experimental::ui::MoviePictureConverter;

// Bytes after the picture that must stay as they were: more than the
// converter's widest block.
constexpr size_t kGuardBytes = 256;
constexpr uint8_t kGuardByte = 0xA5;
// A converted grey may differ this much from the exact one.
constexpr int kGreyTolerance = 2;

// The grey of pixel (x, y), as a luma sample (16 to 235).
int lumaAt(int x, int y) { return 16 + (x * 5 + y * 11) % 220; }

// The picture in format: planar YUV (the luma above, no colour, opaque) or
// packed RGB24 (each channel the luma's value).
pictureframes::FramePtr patternFrame(int width, int height, AVPixelFormat format) {
    pictureframes::FramePtr frame = pictureframes::pictureFrame(width, height, format);
    if (!frame) return nullptr;
    const bool rgb = format == AV_PIX_FMT_RGB24;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto luma = static_cast<uint8_t>(lumaAt(x, y));
            if (rgb) {
                uint8_t* pixel = frame->data[0] + static_cast<size_t>(y) * frame->linesize[0] + x * 3;
                pixel[0] = pixel[1] = pixel[2] = luma;
            } else {
                frame->data[0][static_cast<size_t>(y) * frame->linesize[0] + x] = luma;
            }
        }
    }
    if (rgb) return frame;
    const AVPixFmtDescriptor* shape = av_pix_fmt_desc_get(format);
    const int chromaHeight = -((-height) >> shape->log2_chroma_h);
    for (int plane = 1; plane < 4 && frame->data[plane] != nullptr; ++plane) {
        const bool alpha = plane == 3;
        const int rows = alpha ? height : chromaHeight;
        for (int y = 0; y < rows; ++y) {
            std::fill_n(frame->data[plane] + static_cast<size_t>(y) * frame->linesize[plane], frame->linesize[plane],
                        alpha ? 0xFF : 0x80);
        }
    }
    return frame;
}

// The RGB value of the pixel's grey: luma scaled from 16-235 to 0-255 for
// YUV, the value itself for RGB.
int expectedGrey(int x, int y, AVPixelFormat format) {
    const int luma = lumaAt(x, y);
    if (format == AV_PIX_FMT_RGB24) return luma;
    return ((luma - 16) * 255 + 109) / 219;
}

TEST(MoviePictureConverterTest, WritesThePicturesPixelsAndNothingPastThem) {
    struct Case {
        int width, height;
        AVPixelFormat format;
    };
    const Case cases[] = {
        {426, 240, AV_PIX_FMT_YUV420P}, {2, 2, AV_PIX_FMT_YUV420P},     {4, 4, AV_PIX_FMT_YUV420P},
        {424, 240, AV_PIX_FMT_YUV420P}, {1, 1, AV_PIX_FMT_YUV420P},     {3, 5, AV_PIX_FMT_YUV420P},
        {427, 3, AV_PIX_FMT_YUV420P},   {320, 240, AV_PIX_FMT_YUV420P}, {6, 2, AV_PIX_FMT_YUV422P},
        {10, 4, AV_PIX_FMT_YUVA420P},   {2, 2, AV_PIX_FMT_RGB24},       {426, 240, AV_PIX_FMT_RGB24},
    };
    MoviePictureConverter converter;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " " + av_get_pix_fmt_name(c.format));
        const auto frame = patternFrame(c.width, c.height, c.format);
        ASSERT_NE(frame, nullptr);
        const size_t pictureBytes = static_cast<size_t>(c.width) * c.height * 4;
        std::vector<uint8_t> rgba(pictureBytes + kGuardBytes, kGuardByte);
        std::string reason;
        ASSERT_TRUE(converter.convert(*frame, rgba.data(), &reason)) << reason;
        size_t touched = 0;  // bytes past the picture up to the last one written
        for (size_t i = pictureBytes; i < rgba.size(); ++i) {
            if (rgba[i] != kGuardByte) touched = i - pictureBytes + 1;
        }
        EXPECT_EQ(touched, 0u) << "bytes written past the picture";
        int wrong = 0;
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                const uint8_t* pixel = &rgba[(static_cast<size_t>(y) * c.width + x) * 4];
                const int grey = expectedGrey(x, y, c.format);
                const bool right = std::abs(pixel[0] - grey) <= kGreyTolerance &&
                                   std::abs(pixel[1] - grey) <= kGreyTolerance &&
                                   std::abs(pixel[2] - grey) <= kGreyTolerance && pixel[3] == 0xFF;
                if (!right && wrong++ == 0) {
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << int{pixel[0]} << ", " << int{pixel[1]}
                                  << ", " << int{pixel[2]} << ", " << int{pixel[3]} << "; grey " << grey << " expected";
                }
            }
        }
        EXPECT_EQ(wrong, 0) << "pixels out of place";
    }
}

// No format at all, and one held in video memory, which the converter
// does not read.
TEST(MoviePictureConverterTest, APixelFormatItCannotReadIsRefused) {
    MoviePictureConverter converter;
    for (const AVPixelFormat format : {AV_PIX_FMT_NONE, AV_PIX_FMT_VAAPI}) {
        pictureframes::FramePtr frame(av_frame_alloc());
        frame->format = format;
        frame->width = 4;
        frame->height = 4;
        std::vector<uint8_t> rgba(4 * 4 * 4 + kGuardBytes, kGuardByte);
        std::string reason;
        EXPECT_FALSE(converter.convert(*frame, rgba.data(), &reason)) << format;
        EXPECT_EQ(reason, "picture format not convertible");
        EXPECT_EQ(std::vector<uint8_t>(rgba.size(), kGuardByte), rgba);
    }
}

}  // namespace pictureconverter
