#include "field/objects/CelDataLayout.h"

namespace {

constexpr int kLayChipPixels = 8;            // chips are 8 x 8 pixels on a page
constexpr int kLayChipsPerPage = 1024;       // chip >> 10 picks the page
constexpr int kLayPageShift = 10;
constexpr int kLaySplitHalfChips = 512;      // split pages: chips 512-1023 of a page lie in the right half
constexpr int kLaySplitHalfOffset = 128;     // ... 128 pixels to the right
constexpr int kLaySplitRowMask = 0xFF;       // split pages wrap their rows at 256 pixels
// The console layout: 16 x 16 sprites in 64-pixel blocks, 16-pixel rows.
constexpr int kLayConsoleBlockPixels = 64;
constexpr int kLayConsoleRowPixels = 16;

// The clip line lies 16 pixels above the cel origin; parts are cut in the
// band of 16 pixels above it.
constexpr int kLayClipLine = -16;
constexpr int kLayClipBandTop = -32;

// Part sizes by shape (rows) and size step (columns).
constexpr int kLayCelSizes[4][4][2] = {
    {{8, 8}, {16, 16}, {32, 32}, {64, 64}},    // equal sides
    {{16, 8}, {32, 8}, {32, 16}, {64, 32}},    // wide
    {{8, 16}, {8, 32}, {16, 32}, {32, 64}},    // tall
    {{16, 16}, {16, 16}, {16, 16}, {16, 16}},  // fixed
};

int laySizeCode(int attribute) { return (attribute >> 2) & 0x0F; }

}  // namespace

void celPartSize(int mode, int attribute, int* width, int* height) {
    if ((mode & kCelModeSizedParts) == 0) {
        *width = 16;
        *height = 16;
        return;
    }
    const int shape = (attribute >> 2) & 3;
    const int step = (attribute >> 4) & 3;
    *width = kLayCelSizes[shape][step][0];
    *height = kLayCelSizes[shape][step][1];
}

CelPartPlacement placeCelPart(const CelPart& part, int mode, bool linearChips, int pageWidth, int clipMode, int shift) {
    CelPartPlacement p;
    p.left = part.x + shift;
    p.top = part.y;
    p.flipX = (part.attribute & 1) != 0;
    p.flipY = (part.attribute & 2) != 0;
    celPartSize(mode, part.attribute, &p.width, &p.height);
    const int columns = pageWidth / kLayChipPixels;
    const int chip = part.chip;

    const bool linear = (mode & kCelModeLinearScaled) != 0 ||
                        ((mode & kCelModeSplitPages) == 0 && linearChips && (mode & kCelModeLongDat) != 0);
    if ((mode & kCelModeLinearScaled) != 0) {
        p.branch = CelBranch::kLinearScaled;
    } else if ((mode & kCelModeSplitPages) != 0) {
        p.branch = CelBranch::kSplitPages;
    } else {
        p.branch = CelBranch::kConsole;
    }

    if (linear || p.branch == CelBranch::kSplitPages) {
        if (columns <= 0) {
            p.skipped = true;
            return p;
        }
    }
    if (linear) {
        p.page = 0;
        p.srcX = kLayChipPixels * (chip % columns);
        p.srcY = kLayChipPixels * (chip / columns);
    } else if (p.branch == CelBranch::kSplitPages) {
        if (laySizeCode(part.attribute) == 0) {
            p.skipped = true;
            return p;
        }
        p.page = chip >> kLayPageShift;
        p.srcX = kLayChipPixels * (chip % columns) + ((chip & (kLayChipsPerPage - 1)) >= kLaySplitHalfChips ? kLaySplitHalfOffset : 0);
        p.srcY = (kLayChipPixels * (chip / columns)) & kLaySplitRowMask;
    } else {
        p.page = chip >> kLayPageShift;
        p.srcX = kLayConsoleBlockPixels * ((chip >> 4) & 3) + kLayChipPixels * (chip & 7);
        p.srcY = kLayConsoleRowPixels * ((chip >> 6) & 15);
    }
    p.srcWidth = p.width;
    p.srcHeight = p.height;
    p.drawTop = p.top;

    if (p.branch != CelBranch::kConsole) return p;
    const int y = part.y;
    if (clipMode == kClipUpper) {
        if (y >= kLayClipLine) {
            p.clippedAway = true;
        } else if (y > kLayClipBandTop) {
            p.srcHeight -= y - kLayClipBandTop;  // loses its bottom y + 32 rows
        }
    } else if (clipMode == kClipLower) {
        if (y + p.height <= kLayClipLine) {
            p.clippedAway = true;
        } else if (y > kLayClipBandTop && y < kLayClipLine) {
            const int cut = kLayClipLine - y;  // loses its top -16 - y rows
            p.srcY += cut;
            p.srcHeight -= cut;
            p.drawTop += cut;
        }
    }
    if (p.srcHeight <= 0) p.clippedAway = true;
    return p;
}
