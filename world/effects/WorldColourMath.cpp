// The console's colour addition and subtraction and its windows as the map
// layer's tint: the fixed colour becomes the map's colour-math amounts
// (colour 1) or the window colour (colour 2) the shapes and bars are drawn
// in, from the register mirrors the frame step hands over.
#include "world/effects/WorldScreenOverlays.h"

#include "core/state/GameWork.h"
#include "world/WorldImpl.h"
#include "world/map/WorldMapPort.h"

namespace {

// Colour-math register bits.
constexpr int kCmHalve = 0x40;         // halve the result: a fainter tint
constexpr int kCmSubtract = 0x80;      // subtract instead of add
constexpr int kCmFixedOff = 0x02;      // the fixed colour is not the source
constexpr int kCmWindowInvert = 0x80;  // window 1 of the main layer inverted
constexpr float kCmHalvedAlpha = 0.25f;
constexpr float kCmFullAlpha = 0.5f;
// A grey fixed colour this dark or darker switches the bars off.
constexpr float kCmDarkGrey = 32.0f / 255.0f;
// Play variable 497: bit 0x20 keeps the tint at full strength.
constexpr int kCmKeepVariable = 497;
constexpr int32_t kCmKeepBit = 0x20;
constexpr int kCmAmounts = 1;  // the map colour that holds the colour-math amounts
constexpr int kCmWindow = 2;   // the map colour the shapes and bars take
constexpr int kCmAdd = 1;
constexpr int kCmSub = 2;

bool cmKeep(const GameWork* work) {
    return work != nullptr && (work->playData.vars[kCmKeepVariable] & kCmKeepBit) != 0;
}

}  // namespace

namespace worldoverlay {

void applyColourMath(WorldImpl& w, float red, int cgwsel, int cgadsub, float green, float blue) {
    const float alpha = (cgadsub & kCmHalve) != 0 ? kCmHalvedAlpha : kCmFullAlpha;
    const bool keep = cmKeep(w.gameWork);
    if (cgadsub == 0 || (cgwsel & kCmFixedOff) != 0 || w.worldMap == nullptr) return;
    if (red == green && green == blue) {
        w.mapFlags |= 1;
        w.worldMap->setColourMathMode((cgadsub & kCmSubtract) != 0 ? kCmSub : kCmAdd);
        const float amounts[4] = {red / 2.0f, green / 2.0f, blue / 2.0f, alpha};
        w.worldMap->setMapColour(kCmAmounts, amounts);
        if (red <= kCmDarkGrey) w.overlay.barsOn = 0;
        const float window[4] = {red, green, blue, keep ? 1.0f : alpha};
        w.worldMap->setMapColour(kCmWindow, window);
        return;
    }
    float r = red;
    float g = green;
    float b = blue;
    if ((cgadsub & kCmSubtract) != 0) {
        r = 1.0f - r;
        g = 1.0f - g;
        b = 1.0f - b;
    }
    if (keep) {
        w.worldMap->setColourMathMode(kCmAdd);
        w.mapFlags |= 1;
        const float amounts[4] = {r, g, b, 1.0f};
        w.worldMap->setMapColour(kCmAmounts, amounts);
    } else {
        const float window[4] = {r, g, b, alpha};
        w.worldMap->setMapColour(kCmWindow, window);
    }
}

void applyWindows(WorldImpl& w, int w12sel, int wobjsel, int wbglog) {
    if (wobjsel == 0 && wbglog == 0) {
        w.overlay.windowState = 0;
        for (float& c : w.overlay.overlayColour) c = 0.0f;
    } else {
        if (w.worldMap != nullptr) w.worldMap->getMapColour(kCmWindow, w.overlay.overlayColour);
        w.mapFlags = 0;
    }
    if (cmKeep(w.gameWork) && (w12sel & kCmWindowInvert) != 0) w.mapFlags = 1;
}

}  // namespace worldoverlay
