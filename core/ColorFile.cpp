/*
 * Turns a file of little-endian 16-bit words into opaque colours, red in the lowest five bits. An
 * unreadable file leaves the list empty, and an odd last byte is ignored.
 */
#include "core/ColorFile.h"

#include <cstdlib>

#include "core/FileAccess.h"

int loadColorFile(std::vector<cocos2d::Color4B>& colors, const std::string& path) {
    colors.clear();
    size_t size = 0;
    uint8_t* bytes = readFile(path, &size);
    if (!bytes) return 0;
    colors.resize(size / 2);
    for (size_t i = 0; i < colors.size(); ++i) {
        const uint32_t w = bytes[2 * i] | (bytes[2 * i + 1] << 8);
        // Scales 0..31 to 0..255, rounding down: 16 gives 131.
        colors[i] = cocos2d::Color4B(static_cast<unsigned char>((w & 0x1F) * 255 / 31),
                                     static_cast<unsigned char>(((w >> 5) & 0x1F) * 255 / 31),
                                     static_cast<unsigned char>(((w >> 10) & 0x1F) * 255 / 31), 255);
    }
    std::free(bytes);
    return 0;
}
