// Feeds arbitrary bytes to the PNG decoder.
#include <cstdint>
#include <cstdlib>

#include "engine/renderer/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    cocos2d::Image image;
    if (image.initWithImageData(data, static_cast<ssize_t>(size))) {
        // Four bytes a pixel with alpha, three without: a 5 x 2 picture must report 40 or 30.
        // Refused input skips the check.
        const ssize_t expected = static_cast<ssize_t>(image.getWidth()) * image.getHeight() * (image.hasAlpha() ? 4 : 3);
        if (image.getDataLen() != expected) std::abort();
    }
    return 0;
}
