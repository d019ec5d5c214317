// Where a cel part comes from and where it goes: the part's size from its
// attribute, its source rectangle on a texture page by the character's chip
// layout, and the cut of the upper/lower clip modes. Pure arithmetic, shared
// by the drawing and its tests.
#pragma once

#include "field/objects/CelData.h"

// Character mode bits that choose the layout.
constexpr int kCelModeShortDat = 0x01;     // read the 6-byte parameters file
constexpr int kCelModeLongDat = 0x02;      // read the 11-byte parameters file
constexpr int kCelModeSplitPages = 0x04;   // split-page chip layout (when 0x08 is clear)
constexpr int kCelModeLinearScaled = 0x08; // linear chip layout with scaling
constexpr int kCelModeSizedParts = kCelModeSplitPages | kCelModeLinearScaled;
constexpr int kCelModeUnsignedXY = 0x10;   // short-form x and y are unsigned

// Clip modes of the console layout: the whole cel, the part above the clip
// line or the part below it.
constexpr int kClipWhole = 0;
constexpr int kClipUpper = 1;
constexpr int kClipLower = 2;

// The drawing branch a part takes.
enum class CelBranch { kLinearScaled, kSplitPages, kConsole };

struct CelPartPlacement {
    bool skipped = false;  // not drawn and not counted in the bounds
    bool clippedAway = false;  // removed by the clip mode (still counted in the bounds)
    CelBranch branch = CelBranch::kConsole;
    int page = 0;
    int width = 16;  // the part's full size
    int height = 16;
    int srcX = 0;  // source rectangle on the page, after the clip
    int srcY = 0;
    int srcWidth = 16;
    int srcHeight = 16;
    int left = 0;  // the part's top-left corner relative to the cel origin, shift included
    int top = 0;
    int drawTop = 0;  // the top of what is drawn (moved down by a lower-part cut)
    bool flipX = false;
    bool flipY = false;
};

// Width and height of a part by its attribute's size code under the
// character's mode; every part is 16 x 16 unless the mode asks for sizes.
void celPartSize(int mode, int attribute, int* width, int* height);

// Places one part. shift is the 64-pixel horizontal shift (or 0); clipMode
// applies to the console branch only. A sheet whose page width gives no
// chip column skips parts of the layouts that need one.
CelPartPlacement placeCelPart(const CelPart& part, int mode, bool linearChips, int pageWidth, int clipMode, int shift);
