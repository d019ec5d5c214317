#pragma once

#include <cstdint>

#include "engine/base/Types.h"

// A console colour word (5 bits each of red, green and blue from bit 0; bit
// 15 ignored) widened to 0-255 per component with x * 255 / 31, truncating.
void bgr555ToRgb(uint16_t c, int& r, int& g, int& b);

// The same colour as a Color4B with the given alpha.
cocos2d::Color4B bgr555ToColor4B(uint16_t c, uint8_t alpha = 255);
