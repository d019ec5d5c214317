#pragma once

#include <cstdint>
#include <vector>

namespace testsupport {

// A PNG file of 8-bit RGBA pixels (rows top to bottom, 4 bytes a pixel).
std::vector<uint8_t> makeRgbaPng(int width, int height, const std::vector<uint8_t>& rgba);
// A picture that is not one flat colour: colour byte i of the pixels is
// 7 i (modulo 256), every alpha `alpha`.
std::vector<uint8_t> makePatternPng(int width, int height, uint8_t alpha);

}  // namespace testsupport
