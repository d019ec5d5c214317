// The converter's picture layout gives libswscale all the room it reads and
// writes. Pictures of narrow widths and of widths that end inside one of the
// converter's blocks are converted to RGBA in such a layout and from it, in
// a block that ends on a protected page: a byte touched past the layout
// stops the test program there.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

#include "engine/video/ConverterPicture.h"
#include "tests/engine/video/PictureFrames.h"
#include "tests/support/GuardedBlock.h"

namespace converterpicture {

using cocos2d::experimental::ui::ConverterLayout;
using cocos2d::experimental::ui::ConverterPicture;

struct ScalerFree {
    void operator()(SwsContext* scaler) const { sws_freeContext(scaler); }
};

// A picture in format with every byte of its planes set to a grey's.
pictureframes::FramePtr greyFrame(int width, int height, AVPixelFormat format) {
    pictureframes::FramePtr frame = pictureframes::pictureFrame(width, height, format);
    if (!frame) return nullptr;
    for (AVBufferRef* buffer : frame->buf) {
        if (buffer != nullptr) std::memset(buffer->data, 0x80, buffer->size);
    }
    return frame;
}

TEST(ConverterPictureTest, TheConverterStaysInsideTheLayoutAtEveryWidth) {
    const int widths[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 15, 17, 31, 424, 426, 427, 854};
    const int heights[] = {1, 2, 3, 240};
    // What movies decode to (some written in blocks of 16 pixels, some
    // packed formats 15 pixels past a row's end), and what the movie writer
    // encodes to.
    struct Conversion {
        AVPixelFormat from, to;
    };
    const Conversion conversions[] = {
        {AV_PIX_FMT_YUV420P, AV_PIX_FMT_RGBA},  {AV_PIX_FMT_YUV422P, AV_PIX_FMT_RGBA},
        {AV_PIX_FMT_YUVA420P, AV_PIX_FMT_RGBA}, {AV_PIX_FMT_RGB24, AV_PIX_FMT_RGBA},
        {AV_PIX_FMT_BGR0, AV_PIX_FMT_RGBA},     {AV_PIX_FMT_NV12, AV_PIX_FMT_RGBA},
        {AV_PIX_FMT_RGBA, AV_PIX_FMT_YUV420P},  {AV_PIX_FMT_RGBA, AV_PIX_FMT_YUV444P},
    };
    for (const int width : widths) {
        for (const int height : heights) {
            const ConverterLayout layout = ConverterPicture::layout(width, height);
            ASSERT_GE(layout.stride, width * 4);
            ASSERT_EQ(layout.stride % ConverterPicture::kRowAlign, 0);
            testsupport::GuardedBlock block(layout.bytes);
            ASSERT_NE(block.data(), nullptr);
            uint8_t* rgba[4] = {block.data(), nullptr, nullptr, nullptr};
            const int strides[4] = {layout.stride, 0, 0, 0};
            for (const Conversion& c : conversions) {
                SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height) + " " +
                             av_get_pix_fmt_name(c.from) + " to " + av_get_pix_fmt_name(c.to));
                const bool fromRgba = c.from == AV_PIX_FMT_RGBA;
                const auto frame = greyFrame(width, height, fromRgba ? c.to : c.from);
                ASSERT_NE(frame, nullptr);
                std::unique_ptr<SwsContext, ScalerFree> scaler(sws_getContext(
                    width, height, c.from, width, height, c.to, SWS_BILINEAR, nullptr, nullptr, nullptr));
                ASSERT_NE(scaler, nullptr);
                const int converted =
                    fromRgba ? sws_scale(scaler.get(), rgba, strides, 0, height, frame->data, frame->linesize)
                             : sws_scale(scaler.get(), frame->data, frame->linesize, 0, height, rgba, strides);
                EXPECT_EQ(converted, height);
            }
        }
    }
}

}  // namespace converterpicture
