// The era select's warp picture from arbitrary bytes: whatever decodes is
// sampled into the full background; every sample stays inside the picture.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/title/WarpBackground.h"
#include "engine/renderer/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    cocos2d::Image image;
    WarpSourcePicture picture;
    if (image.initWithImageData(data, static_cast<ssize_t>(size))) picture = toWarpPicture(&image);
    if (!picture.empty() && picture.rgb.size() != static_cast<size_t>(picture.width) * picture.height * 3) {
        __builtin_trap();
    }
    // A sine table from the input's first bytes, so lines go every way.
    uint8_t table[512] = {};
    for (size_t i = 0; i < sizeof table && i < size; ++i) table[i] = data[i];
    WarpBackground warp;
    warp.setSineTable(table);
    warp.initWarpLines();
    warp.scrollWarpLines();
    std::vector<uint8_t> out(WarpBackground::kBufferSize);
    warp.render(picture, out.data());
    return 0;
}
