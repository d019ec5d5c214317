/*
 * Computes a padded, aligned row layout, keeps one growing buffer for it and copies tight pictures
 * in and out row by row. resize must come before the copies, as it sets the size, the stride and
 * the first row they use.
 */
#include "engine/video/ConverterPicture.h"

#include <cstring>

namespace cocos2d {
namespace experimental {
namespace ui {

namespace {

constexpr int kRgbaBytes = 4;  // bytes a pixel

}  // namespace

ConverterLayout ConverterPicture::layout(int width, int height) {
    ConverterLayout layout;
    const int tight = width * kRgbaBytes;
    // Rounds up to a multiple of 64: 2 pixels are 8 bytes and give 64, 16 pixels stay at 64, 17
    // pixels are 68 bytes and give 128.
    layout.stride = (tight + kRowAlign - 1) / kRowAlign * kRowAlign;
    layout.bytes = static_cast<size_t>(layout.stride) * static_cast<size_t>(height) + kTailRoom;
    return layout;
}

void ConverterPicture::resize(int width, int height) {
    width_ = width;
    height_ = height;
    layout_ = layout(width, height);
    // Room to move the first row to an aligned address.
    const size_t needed = layout_.bytes + kRowAlign - 1;
    if (storage_.size() < needed) storage_.resize(needed);
    const auto address = reinterpret_cast<uintptr_t>(storage_.data());
    // An address 16 past a bound gives 48; the outer remainder turns 64 into 0 for one already
    // aligned. Worked out after the resize, which may move the storage.
    const size_t offset = (kRowAlign - address % kRowAlign) % kRowAlign;
    rows_ = storage_.data() + offset;
}

void ConverterPicture::copyTo(uint8_t* tight) const {
    const size_t rowBytes = static_cast<size_t>(width_) * kRgbaBytes;
    for (int y = 0; y < height_; ++y) {
        std::memcpy(tight + rowBytes * static_cast<size_t>(y), rows_ + static_cast<size_t>(layout_.stride) * y,
                    rowBytes);
    }
}

void ConverterPicture::copyFrom(const uint8_t* tight) {
    const size_t rowBytes = static_cast<size_t>(width_) * kRgbaBytes;
    for (int y = 0; y < height_; ++y) {
        std::memcpy(rows_ + static_cast<size_t>(layout_.stride) * y, tight + rowBytes * static_cast<size_t>(y),
                    rowBytes);
    }
}

}  // namespace ui
}  // namespace experimental
}  // namespace cocos2d
