/*
 * Loads a file of 16-bit colour words through readFile and converts it to engine colours.
 */
#include "core/files/ColorFile.h"

#include <cstdlib>

#include "core/files/FileAccess.h"
#include "core/runtime/Bgr555.h"

std::vector<cocos2d::Color4B> decodeColorWords(const uint8_t* bytes, size_t words) {
    std::vector<cocos2d::Color4B> colors;
    colors.reserve(words);
    for (size_t i = 0; i < words; ++i) {
        colors.push_back(bgr555ToColor4B(static_cast<uint16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8))));
    }
    return colors;
}

int loadColorFile(std::vector<cocos2d::Color4B>& colors, const std::string& path) {
    colors.clear();
    size_t size = 0;
    uint8_t* bytes = readFile(path, &size);
    if (!bytes) return 0;
    // An odd last byte is dropped: 7 bytes give 3 colours. The result is a copy, so the buffer can
    // be freed.
    colors = decodeColorWords(bytes, size / 2);
    std::free(bytes);
    return 0;
}
