#include "engine/renderer/Image.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/base/LogOnce.h"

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

// Writes libpng's reason for giving up on a file to the log, once a run
// for each reason.
void logPngError(png_const_charp message) {
    logOnce(std::string("Image: libpng error: ") + (message != nullptr ? message : ""));
}

// libpng's errors (a damaged or cut-short file) go to the log like every
// other line rather than straight to stderr; libpng then gives the file up
// through the jump it was set for.
[[noreturn]] void logErrorAndGiveUp(png_structp png, png_const_charp message) {
    logPngError(message);
    png_longjmp(png, 1);
}

// Bytes of a chunk's length and type words, and of its checksum.
constexpr size_t kChunkHeadBytes = 8;
constexpr size_t kChunkCrcBytes = 4;
constexpr size_t kPngSignatureBytes = 8;

// True when every chunk up to IEND lies inside the bytes. libpng allocates
// and clears a chunk's declared size before it reads the chunk, so a few
// bytes that declare a chunk of gigabytes would cost gigabytes; a chunk can
// never hold more than the file, so such a file is refused here.
bool chunksFitInside(const unsigned char* data, size_t size) {
    size_t at = kPngSignatureBytes;
    while (size - at >= kChunkHeadBytes) {
        const size_t length = static_cast<size_t>(data[at]) << 24 | static_cast<size_t>(data[at + 1]) << 16 |
                              static_cast<size_t>(data[at + 2]) << 8 | data[at + 3];
        const bool end = std::memcmp(data + at + 4, "IEND", 4) == 0;
        if (length > size - at - kChunkHeadBytes) return false;
        at += kChunkHeadBytes + length;
        if (size - at < kChunkCrcBytes) return end;
        at += kChunkCrcBytes;
        if (end) return true;
    }
    return true;  // cut short between chunks: libpng reports it
}

}  // namespace

Image::~Image() { std::free(_data); }

bool Image::initWithImageData(const unsigned char* data, ssize_t dataLen) {
    if (data == nullptr || dataLen < 8 || png_sig_cmp(data, 0, 8) != 0) return false;
    if (!chunksFitInside(data, static_cast<size_t>(dataLen))) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, logErrorAndGiveUp, quietWarning);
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
    // A picture larger than any of the game is refused from its header, and
    // no side chunk may make libpng allocate more than a picture's worth.
    png_set_user_limits(png, kMaxSide, kMaxSide);
    png_set_chunk_malloc_max(png, kMaxChunkBytes);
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
    if (dataLen < static_cast<ssize_t>(width) * height * (hasAlpha ? 4 : 3)) return false;
    unsigned char* room = makeRawData(width, height, hasAlpha);
    if (room == nullptr) return false;
    if (room != data) std::memcpy(room, data, static_cast<size_t>(_dataLen));
    return true;
}

unsigned char* Image::makeRawData(int width, int height, bool hasAlpha) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return nullptr;
    const ssize_t needed = static_cast<ssize_t>(width) * height * (hasAlpha ? 4 : 3);
    // A picture read again at the same size keeps its memory.
    if (_data == nullptr || _dataLen != needed) {
        auto* fresh = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(needed)));
        if (fresh == nullptr) return nullptr;
        std::free(_data);
        _data = fresh;
    }
    _dataLen = needed;
    _width = width;
    _height = height;
    _hasAlpha = hasAlpha;
    return _data;
}

}  // namespace cocos2d
