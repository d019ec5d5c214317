// The stripe effect of the sinking picture: how far the current object has
// come up past the picture's base decides how many 16-pixel bands of the
// picture are dissolved, each band's stipple pattern growing denser with
// the distance, handed to the silhouette records the overlay draws.
#include <cstring>

#include "world/WorldImpl.h"
#include "world/effects/WorldEffectTasks.h"
#include "world/objects/WorldObject.h"

namespace {

// Stipple patterns from empty to full, one byte a pixel row.
constexpr uint8_t kSeStipple[56] = {
    0x00, 0x00, 0x00, 0x00, 0x88, 0x00, 0x22, 0x00, 0x88, 0x22, 0x88, 0x22, 0xCC, 0x33, 0xCC, 0x33,
    0xEE, 0xBB, 0xEE, 0xBB, 0xEE, 0xFF, 0xFB, 0xBF, 0xFF, 0xFF, 0xEF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
};
// The picture sits this far below the stripe base, and its bands are
// this many pixels high over a height of kSeReach.
constexpr int32_t kSePictureDrop = 840;
constexpr int32_t kSeReach = 128;
constexpr int32_t kSeBandPixels = 16;
constexpr int kSeMaskBytes = 16;
constexpr int kSeHalf = 8;  // the second half of the mask
constexpr uint8_t kSeFull = 0xFF;

// The silhouette records of one band: pairs of rows from first to last
// (inclusive), each pair taking half 0 and then half 8; the short bands
// give their first pair half 0 and their second half 8.
struct SeBand {
    int first;
    int last;
    bool shortBand;
};
constexpr SeBand kSeBands[] = {
    {60, 63, true}, {48, 59, false}, {36, 47, false}, {24, 35, false},
    {16, 23, false}, {8, 15, false}, {4, 7, true}, {0, 3, true},
};
constexpr int kSeBandCount = static_cast<int>(sizeof(kSeBands) / sizeof(kSeBands[0]));

}  // namespace

bool worldfx::setSilhouettePixels(WorldImpl& w, int record, int sourceOffset) {
    if (record < 0 || record >= WorldOverlayState::kSilhouetteRecords || sourceOffset < 0 ||
        sourceOffset > kSeHalf) {
        return false;
    }
    std::memcpy(w.overlay.silhouettePixels[record], w.overlay.silhouetteSource + sourceOffset,
                WorldOverlayState::kSilhouetteRecordBytes);
    if (w.overlay.silhouetteStarted == 0) {
        // The first copy starts the dissolving picture; its drawing is the
        // overlay's.
        w.overlay.silhouetteState = 2;
        w.overlay.silhouetteCounter = 0;
        w.overlay.silhouettePulse = 0;
        w.overlay.silhouetteStarted = 1;
    }
    return true;
}

void worldfx::applyStripeMask(WorldImpl& w, int group) {
    if (group < 0 || group >= kSeBandCount) return;
    const SeBand& band = kSeBands[group];
    if (band.shortBand) {
        worldfx::setSilhouettePixels(w, band.first, 0);
        worldfx::setSilhouettePixels(w, band.first + 1, 0);
        worldfx::setSilhouettePixels(w, band.first + 2, kSeHalf);
        worldfx::setSilhouettePixels(w, band.first + 3, kSeHalf);
        return;
    }
    for (int row = band.first; row < band.last; row += 2) {
        worldfx::setSilhouettePixels(w, row, 0);
        worldfx::setSilhouettePixels(w, row + 1, 0);
        worldfx::setSilhouettePixels(w, row, kSeHalf);
        worldfx::setSilhouettePixels(w, row + 1, kSeHalf);
    }
}

void worldfx::setObjectStripes(WorldImpl& w) {
    const int32_t y = static_cast<int32_t>(w.rd16(w.objectField(worldobj::kPosY)));
    const int32_t r = w.stripeBaseY;
    w.overlay.silhouetteShift = r - kSePictureDrop;
    if (y >= r + kSeReach) return;
    const int32_t d = r + kSeReach - y;
    const int32_t f = d / kSeBandPixels;
    const int32_t p = d % kSeBandPixels;
    uint8_t* mask = w.overlay.silhouetteSource;
    std::memset(mask, 0, kSeMaskBytes);
    for (int32_t i = 0; i < f; ++i) {
        const int32_t j = f - 1 - i;
        if (j == 0) std::memcpy(mask, kSeStipple + p, kSeMaskBytes);
        else if (j == 1) std::memcpy(mask, kSeStipple + p + kSeMaskBytes, kSeMaskBytes);
        else std::memset(mask, kSeFull, kSeMaskBytes);
        worldfx::applyStripeMask(w, i);
    }
    if (p == 0) return;
    std::memset(mask, 0, kSeMaskBytes);
    std::memcpy(mask + kSeMaskBytes - p, kSeStipple, static_cast<size_t>(p));
    worldfx::applyStripeMask(w, f);
}
