/*
 * Expands packed colour words to 8-bit channels, with both forms sharing one integer conversion.
 */
#include "core/runtime/Bgr555.h"

namespace {

constexpr int kComponentMask = 0x1F;
constexpr int kComponentMax = 31;
constexpr int kGreenShift = 5;
constexpr int kBlueShift = 10;

// The mask drops the higher components still present after the shift; a component of 16 gives 4080
// / 31 = 131.
int widen(int v) { return (v & kComponentMask) * 255 / kComponentMax; }

}  // namespace

void bgr555ToRgb(uint16_t c, int& r, int& g, int& b) {
    r = widen(c);
    g = widen(c >> kGreenShift);
    b = widen(c >> kBlueShift);
}

cocos2d::Color4B bgr555ToColor4B(uint16_t c, uint8_t alpha) {
    int r = 0;
    int g = 0;
    int b = 0;
    bgr555ToRgb(c, r, g, b);
    return cocos2d::Color4B(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), alpha);
}
