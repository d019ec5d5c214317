#include "engine/renderer/Image.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace cocos2d {

namespace {

struct PngSource {
    const unsigned char* data;
    size_t size;
    size_t offset;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
    if (src->offset + length > src->size) {
        png_error(png, "truncated PNG data");
        return;
    }
    std::memcpy(out, src->data + src->offset, length);
    src->offset += length;
}

void quietWarning(png_structp, png_const_charp) {}

}  // namespace

Image::~Image() { std::free(_data); }

bool Image::initWithImageData(const unsigned char* data, ssize_t dataLen) {
    if (data == nullptr || dataLen < 8 || png_sig_cmp(data, 0, 8) != 0) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, quietWarning);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    PngSource source{data, static_cast<size_t>(dataLen), 0};
    // Declared before setjmp so that a longjmp out of libpng frees them.
    std::vector<unsigned char> pixels;
    std::vector<png_bytep> rows;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &source, readFromMemory);
    png_read_info(png, info);
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int colorType = 0;
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colorType, nullptr, nullptr, nullptr);
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (bitDepth == 16) png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const int channels = png_get_channels(png, info);
    if (channels != 3 && channels != 4) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    const size_t rowBytes = png_get_rowbytes(png, info);
    if (rowBytes != static_cast<size_t>(width) * static_cast<size_t>(channels)) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    pixels.resize(rowBytes * height);
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = pixels.data() + y * rowBytes;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);

    auto* copy = static_cast<unsigned char*>(std::malloc(pixels.size()));
    if (copy == nullptr) return false;
    std::memcpy(copy, pixels.data(), pixels.size());
    std::free(_data);
    _data = copy;
    _dataLen = static_cast<ssize_t>(pixels.size());
    _width = static_cast<int>(width);
    _height = static_cast<int>(height);
    _hasAlpha = channels == 4;
    return true;
}

bool Image::initWithRawData(const unsigned char* data, ssize_t dataLen, int width, int height, bool hasAlpha) {
    if (data == nullptr || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return false;
    const ssize_t needed = static_cast<ssize_t>(width) * height * (hasAlpha ? 4 : 3);
    if (dataLen < needed) return false;
    auto* copy = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(needed)));
    if (copy == nullptr) return false;
    std::memcpy(copy, data, static_cast<size_t>(needed));
    std::free(_data);
    _data = copy;
    _dataLen = needed;
    _width = width;
    _height = height;
    _hasAlpha = hasAlpha;
    return true;
}

}  // namespace cocos2d
