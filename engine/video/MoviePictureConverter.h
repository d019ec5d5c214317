#pragma once

// Converts a movie's decoded pictures, in any pixel format libswscale
// reads, to the tight RGBA rows of a VideoPicture. The converter writes
// whole blocks of pixels, so it works in a picture of its own laid out for
// it, and only the picture's pixels are copied out: the caller's buffer
// needs room for width x height x 4 bytes and nothing more.

#include <cstdint>
#include <string>

#include "engine/video/ConverterPicture.h"

struct AVFrame;
struct SwsContext;

namespace cocos2d {
namespace experimental {
namespace ui {

class MoviePictureConverter {
public:
    MoviePictureConverter() = default;
    MoviePictureConverter(const MoviePictureConverter&) = delete;
    MoviePictureConverter& operator=(const MoviePictureConverter&) = delete;
    ~MoviePictureConverter();

    // Decoding thread. Writes the frame's picture to rgba (width x height x 4
    // bytes, top row first). False, with the reason, when its pixel format
    // does not convert. The frame's size is checked by the caller.
    bool convert(const AVFrame& frame, uint8_t* rgba, std::string* reason);

private:
    SwsContext* scaler_ = nullptr;
    ConverterPicture converted_;
};

}  // namespace ui
}  // namespace experimental
}  // namespace cocos2d
