/*
 * Turns the live palette into texture colours, entry by entry: colour math first, when enabled,
 * then in graphic mode 0 a comparison with the loaded palette that blanks matching entries.
 */
#include "world/effects/WorldPaletteMath.h"

#include <cstddef>

namespace {

constexpr int kPaletteChannelMax = 255;

GLubyte addChannel(GLubyte c, float amount) {
    // Summed as int so the clamp sees the overflow: 200 with amount 0.5 gives 200 + 127 = 327,
    // stored as 255, where a byte would wrap to 71.
    const int sum = c + static_cast<int>(amount * kPaletteChannelMax);
    return static_cast<GLubyte>(sum > kPaletteChannelMax ? kPaletteChannelMax : sum);
}

GLubyte subtractChannel(GLubyte c, float amount) {
    const int difference = c - static_cast<int>(amount * kPaletteChannelMax);
    return static_cast<GLubyte>(difference < 0 ? 0 : difference);
}

bool sameWorldColour(const cocos2d::Color4B& a, const cocos2d::Color4B& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

}  // namespace

cocos2d::Color4B applyWorldColourMath(cocos2d::Color4B c, int mode, const cocos2d::Color4F& amounts) {
    if (mode == kWorldColourMathAdd) {
        return cocos2d::Color4B(addChannel(c.r, amounts.r), addChannel(c.g, amounts.g), addChannel(c.b, amounts.b), c.a);
    }
    if (mode == kWorldColourMathSubtract) {
        return cocos2d::Color4B(subtractChannel(c.r, amounts.r), subtractChannel(c.g, amounts.g),
                                subtractChannel(c.b, amounts.b), c.a);
    }
    // Other modes leave the colour unchanged, even with the enable bits set.
    return c;
}

void buildWorldPaletteColours(const WorldPaletteInputs& in, cocos2d::Color4B* out, int count) {
    // With no entries even out[0] must stay unwritten.
    if (count <= 0) return;
    out[0] = cocos2d::Color4B(0, 0, 0, 0);
    const bool math = (in.colourMathEnable & kWorldColourMathEnableBits) != 0;
    for (int j = 1; j < count; ++j) {
        cocos2d::Color4B c = in.live[j];
        if (math) c = applyWorldColourMath(c, in.colourMathMode, in.amounts);
        if (in.graphicMode == kGraphicModePictures) {
            // A palette shorter than the texture has nothing to match.
            const bool loaded = in.loaded != nullptr && static_cast<size_t>(j) < in.loaded->size();
            // The comparison uses the colour after the math, so an entry altered only by the math
            // still counts as changed and is kept.
            out[j] = loaded && sameWorldColour(c, (*in.loaded)[static_cast<size_t>(j)]) ? cocos2d::Color4B(0, 0, 0, 0) : c;
        } else {
            out[j] = c;
        }
    }
}
