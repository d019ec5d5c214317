/*
 * Changes a frame's pixel format at its own size, by way of an owned RGBA picture whose pixels are
 * then copied to the caller, and keeps the scaler from one frame to the next.
 */
#include "engine/video/MoviePictureConverter.h"

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixdesc.h>
#include <libavutil/pixfmt.h>
#include <libswscale/swscale.h>
}

namespace cocos2d {
namespace experimental {
namespace ui {

MoviePictureConverter::~MoviePictureConverter() { sws_freeContext(scaler_); }

bool MoviePictureConverter::convert(const AVFrame& frame, uint8_t* rgba, std::string* reason) {
    // libswscale stops the program on a format that names no layout at all.
    const auto format = static_cast<AVPixelFormat>(frame.format);
    if (av_pix_fmt_desc_get(format) == nullptr) {
        *reason = "picture format not convertible";
        return false;
    }
    // Returns the same context while size and format stay the same; otherwise the old one is
    // freed, so scaler_ must take the result, even a null one.
    scaler_ = sws_getCachedContext(scaler_, frame.width, frame.height, format, frame.width, frame.height,
                                   AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (scaler_ == nullptr) {
        *reason = "picture format not convertible";
        return false;
    }
    converted_.resize(frame.width, frame.height);
    uint8_t* planes[4] = {converted_.rows(), nullptr, nullptr, nullptr};
    const int strides[4] = {converted_.stride(), 0, 0, 0};
    // The return value is the number of rows written; fewer than the whole picture counts as
    // failure.
    if (sws_scale(scaler_, frame.data, frame.linesize, 0, frame.height, planes, strides) != frame.height) {
        *reason = "picture conversion failed";
        return false;
    }
    converted_.copyTo(rgba);
    return true;
}

}  // namespace ui
}  // namespace experimental
}  // namespace cocos2d
