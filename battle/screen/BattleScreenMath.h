// The arithmetic of the battle screen's composition, apart from any drawing
// so that it can be checked on its own.
#pragma once

#include <cstdint>

#include "engine/base/Types.h"

namespace battlescreen {

// Blend pairs of the window and colour-math emulation.
constexpr cocos2d::BlendFunc kBlendErase{GL_ZERO, GL_ONE_MINUS_SRC_ALPHA};   // keeps only where the source is clear
constexpr cocos2d::BlendFunc kBlendKeepInside{GL_ZERO, GL_SRC_ALPHA};        // keeps only where the source is opaque
constexpr cocos2d::BlendFunc kBlendInvert{GL_ONE_MINUS_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA};  // the console's subtraction

// Mask colours: cover lets the colour layer through, the eraser removes
// coverage (drawn with the erase blend).
constexpr cocos2d::Color4F kMaskCover{0.0f, 1.0f, 1.0f, 1.0f};
constexpr cocos2d::Color4F kMaskEraser{1.0f, 0.0f, 1.0f, 1.0f};

// What the console's colour-math settings make of the window output.
enum class ColourMath { kAdditive, kOpaque, kInvert, kHalf };

constexpr int kMathOn = 0x04;        // colour math applies to the window output
constexpr int kMathSubtract = 0x80;
constexpr int kMathHalf = 0x40;
constexpr int kMathFixedOnly = 0x20;
constexpr int kMathAltAdd = 0x02;    // of colourMathAlt: add while colour math is off
constexpr int kEventInvertHalf = 0x21;  // this event inverts where others halve

inline ColourMath colourMathResult(int control, int alt, int event) {
    if ((control & kMathOn) == 0) return (alt & kMathAltAdd) != 0 ? ColourMath::kAdditive : ColourMath::kOpaque;
    if ((control & kMathSubtract) != 0) {
        if ((control & kMathHalf) == 0) return ColourMath::kInvert;
        return event == kEventInvertHalf ? ColourMath::kInvert : ColourMath::kHalf;
    }
    if ((control & kMathFixedOnly) != 0) return ColourMath::kOpaque;
    if ((control & kMathHalf) != 0) return ColourMath::kHalf;
    return ColourMath::kAdditive;
}

constexpr int kLineWrapLimit = -256;  // a line further left comes back round the 512-point screen
constexpr int kLineWrapPeriod = 512;
constexpr int kTileRight = 512;       // tiled copies stop at this x ...
constexpr int kTileBottom = 256;      // ... and this y
constexpr int kTileNarrowRight = 256; // mode 4 stops here ...
constexpr int kTileNarrowStep = 160;  // ... stepping this far

// A per-line x offset brought back to -256 or more.
inline int wrapLineX(int x) {
    if (x < kLineWrapLimit) x += ((kLineWrapLimit - x + kLineWrapPeriod - 1) / kLineWrapPeriod) * kLineWrapPeriod;
    return x;
}

// A strip offset byte: signed when its sign flag is set, else unsigned.
inline int stripOffset(uint8_t value, bool signedValue) {
    return signedValue ? static_cast<int>(static_cast<int8_t>(value)) : static_cast<int>(value);
}

// Calls place(x, y) for every copy of a background whose tile period is
// w x h placed by tiling mode `mode` from (x0, y0).
template <typename Place>
void forEachTilePlacement(int mode, int x0, int y0, int w, int h, Place&& place) {
    if (w <= 0 || h <= 0) return;
    auto reduce = [](int v, int step) {
        while (v > 0) v -= step;
        return v;
    };
    switch (mode) {
    case 0:
        place(x0, y0);
        break;
    case 1:
        for (int y = reduce(y0, h); y < kTileBottom; y += h) {
            if (y > -h) place(x0, y);
        }
        break;
    case 2:
        for (int x = reduce(x0, w); x < kTileRight; x += w) {
            if (x > -w) place(x, y0);
        }
        break;
    case 3: {
        const int xs = reduce(x0, w);
        const int ys = reduce(y0, h);
        int columns = 1;
        for (int x = xs; x < kTileRight; x += w) ++columns;
        int rows = 1;
        for (int y = ys; y < kTileBottom; y += h) ++rows;
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) place(xs + c * w, ys + r * h);
        }
        break;
    }
    case 4:
        for (int x = reduce(x0, w); x < kTileNarrowRight; x += kTileNarrowStep) place(x, y0);
        break;
    default:
        break;
    }
}

}  // namespace battlescreen
