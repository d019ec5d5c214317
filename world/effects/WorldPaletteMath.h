// The colours of the world's palette texture: the live palette after the
// screen's colour math, and in graphic mode 0 only the colours the world
// code has changed from the loaded palette.
#pragma once

#include <vector>

#include "engine/base/Types.h"

// Colour-math modes of the world screen.
constexpr int kWorldColourMathAdd = 1;
constexpr int kWorldColourMathSubtract = 2;
// Bits 0 and 1 of the world's colour-math enable word switch the math on.
constexpr int kWorldColourMathEnableBits = 0x3;
// The graphic mode that overlays only the changed colours on the pictures.
constexpr int kGraphicModePictures = 0;

struct WorldPaletteInputs {
    const cocos2d::Color4B* live = nullptr;           // 256 colours
    const std::vector<cocos2d::Color4B>* loaded = nullptr;  // the world palette
    int colourMathEnable = 0;
    int colourMathMode = 0;
    cocos2d::Color4F amounts;  // 0..1 per channel
    int graphicMode = 1;
};

// One colour after the colour math (mode 1 adds, mode 2 subtracts each
// channel's amount x 255, clamped to 0..255; alpha kept).
cocos2d::Color4B applyWorldColourMath(cocos2d::Color4B c, int mode, const cocos2d::Color4F& amounts);
// out[0] is transparent; out[1..count-1] from the inputs.
void buildWorldPaletteColours(const WorldPaletteInputs& in, cocos2d::Color4B* out, int count);
