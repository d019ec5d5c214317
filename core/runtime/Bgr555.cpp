#include "core/runtime/Bgr555.h"

namespace {

constexpr int kComponentMask = 0x1F;
constexpr int kComponentMax = 31;

int widen(int v) { return (v & kComponentMask) * 255 / kComponentMax; }

}  // namespace

void bgr555ToRgb(uint16_t c, int& r, int& g, int& b) {
    r = widen(c);
    g = widen(c >> 5);
    b = widen(c >> 10);
}
