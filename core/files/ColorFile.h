#pragma once

#include <string>
#include <vector>

#include "engine/base/Types.h"

// Reads a colour file (archive first, then disk): little-endian 16-bit words
// of 5-bit red, green and blue, each widened to 0-255 (x * 255 / 31), alpha
// 255. The vector gets (file size / 2) entries; a missing file leaves it
// empty. Returns 0.
int loadColorFile(std::vector<cocos2d::Color4B>& colors, const std::string& path);
