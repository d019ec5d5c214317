// Decoded pictures a test makes itself, as a movie decoder would hand them
// to the converter: an AVFrame of a size and pixel format with its planes
// allocated by libav, freed with the frame.
#pragma once

#include <memory>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixfmt.h>
}

namespace pictureframes {

struct FrameFree {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
using FramePtr = std::unique_ptr<AVFrame, FrameFree>;

// A width x height picture in format with its planes allocated (contents
// unset), or null when libav refuses it.
inline FramePtr pictureFrame(int width, int height, AVPixelFormat format) {
    FramePtr frame(av_frame_alloc());
    if (!frame) return nullptr;
    frame->format = format;
    frame->width = width;
    frame->height = height;
    if (av_frame_get_buffer(frame.get(), 0) < 0) return nullptr;
    return frame;
}

}  // namespace pictureframes
