// The paletted BMP decoder on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/files/PalettedBmp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<cocos2d::Color4B> palette;
    PalettedBmpPixels pixels;
    if (decodePalettedBmp(data, size, palette, pixels)) {
        // The cast on the first factor carries the whole product out in size_t rather than a
        // narrower type; 3 x 2 pixels must give 24 elements.
        if (pixels.texels.size() != static_cast<size_t>(pixels.width) * pixels.height * 4) std::abort();
        if (palette.size() != 16 && palette.size() != 256) std::abort();
    }
    return 0;
}
