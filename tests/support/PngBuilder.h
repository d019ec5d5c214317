#pragma once

#include <cstdint>
#include <vector>

namespace testsupport {

// A PNG file of 8-bit RGBA pixels (rows top to bottom, 4 bytes a pixel).
std::vector<uint8_t> makeRgbaPng(int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace testsupport
