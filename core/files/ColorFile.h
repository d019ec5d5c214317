#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Types.h"

// Console colour words as colours: `words` little-endian 16-bit words from
// bytes, each widened to 0-255 per component (x * 255 / 31), alpha 255.
std::vector<cocos2d::Color4B> decodeColorWords(const uint8_t* bytes, size_t words);

// Reads a colour file (archive first, then disk): colour words as above. The
// vector gets (file size / 2) entries; a missing file leaves it empty.
// Returns 0.
int loadColorFile(std::vector<cocos2d::Color4B>& colors, const std::string& path);
