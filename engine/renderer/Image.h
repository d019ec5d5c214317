#pragma once

// A decoded picture in memory: PNG through libpng, rows top to bottom,
// tightly packed, as RGB888 (3 bytes) or RGBA8888 (4 bytes), not premultiplied.

#include <sys/types.h>

#include <cstddef>

#include "engine/base/Ref.h"
#include "engine/renderer/Texture2D.h"

namespace cocos2d {

class Image : public Ref {
public:
    Image() = default;
    ~Image() override;

    // PNG only; false for anything else or a damaged file.
    bool initWithImageData(const unsigned char* data, ssize_t dataLen);
    // Raw pixels (format RGB888 or RGBA8888); copies them (into the memory
    // of the pixels it holds when they take as many bytes).
    bool initWithRawData(const unsigned char* data, ssize_t dataLen, int width, int height, bool hasAlpha);
    // Room for a width x height picture of raw pixels (four bytes each with
    // alpha, else three), rows top to bottom, for the caller to fill in
    // place; null when the size is refused or there is no memory.
    unsigned char* makeRawData(int width, int height, bool hasAlpha);

    unsigned char* getData() { return _data; }
    const unsigned char* getData() const { return _data; }
    ssize_t getDataLen() const { return _dataLen; }
    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    bool hasAlpha() const { return _hasAlpha; }
    Texture2D::PixelFormat getRenderFormat() const {
        return _hasAlpha ? Texture2D::PixelFormat::RGBA8888 : Texture2D::PixelFormat::RGB888;
    }
    int getBitPerPixel() const { return _hasAlpha ? 32 : 24; }

    // Largest accepted width or height.
    static constexpr int kMaxSide = 16384;
    // The most bytes one chunk of a PNG may ask libpng to allocate.
    static constexpr size_t kMaxChunkBytes = 8u << 20;

private:
    unsigned char* _data = nullptr;
    ssize_t _dataLen = 0;
    int _width = 0;
    int _height = 0;
    bool _hasAlpha = false;
};

}  // namespace cocos2d
