#include "core/files/ColorFile.h"

#include <cstdlib>

#include "core/files/FileAccess.h"
#include "core/runtime/Bgr555.h"

int loadColorFile(std::vector<cocos2d::Color4B>& colors, const std::string& path) {
    colors.clear();
    size_t size = 0;
    uint8_t* bytes = readFile(path, &size);
    if (!bytes) return 0;
    colors.resize(size / 2);
    for (size_t i = 0; i < colors.size(); ++i) {
        const auto w = static_cast<uint16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
        int r = 0;
        int g = 0;
        int b = 0;
        bgr555ToRgb(w, r, g, b);
        colors[i] = cocos2d::Color4B(static_cast<unsigned char>(r), static_cast<unsigned char>(g),
                                     static_cast<unsigned char>(b), 255);
    }
    std::free(bytes);
    return 0;
}
