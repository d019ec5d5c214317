// The layer sizes and the scroll area of a loaded map: the sizes and layer
// flags go where the translated field logic reads them (image bytes and the
// scroll block), then the wrap masks, the visible chip window and the map
// extent are set up, with the maps whose layers must wrap differently.
#include <algorithm>

#include "core/map/Work2E800.h"
#include "core/runtime/MemoryImage.h"
#include "core/state/FieldScrollData.h"
#include "core/state/GameWork.h"
#include "field/context/FieldImageAddresses.h"
#include "field/render/FieldLayerSet.h"

namespace {

constexpr int kLayers = 3;
constexpr uint8_t kHalfSpeedLayer1 = 0x80;  // layer-mode byte: layer 1 scrolls at half speed
constexpr int kDetachLayer1Bit = 2;         // layer-detach and scroll-flag bits
constexpr int kDetachLayer2Bit = 4;
constexpr int kSizeBytesPerLayer = 4;       // width, width >> 2, height, height >> 2

// Maps whose layers wrap or size differently from their layer table.
constexpr int kMapShortLayer1Mask = 432;   // layer 1 wraps every 16 rows in the scroll block too
constexpr int kMapNarrowLayer0 = 473;
constexpr int kMapSmallLayers = 591;
constexpr int kMapsWideWrap[] = {624, 665, 666};
constexpr int kMapTallWrap = 648;
constexpr int kMapFixedWindow = 57;        // always shows columns 0-15, rows 0-31
constexpr int kMapFixedWindowRight = 15;
constexpr int kMapFixedWindowBottom = 31;

// The wrap mask of a layer side: 48 chips wrap as 64 does.
int wrapMaskOf(int chips) {
    switch (chips) {
    case 32: return 31;
    case 48:
    case 64: return 63;
    default: return 15;
    }
}

}  // namespace

void FieldLayerSet::publishLayerSizes() {
    if (memoryImage != nullptr) {
        memoryImage->write8(fieldimage::kLayerModeFlags, bit6Flag != 0 ? kHalfSpeedLayer1 : 0);
        memoryImage->write8(fieldimage::kLayer2Present, layer2Present != 0 ? 1 : 0);
        for (int layer = 0; layer < kLayers; ++layer) {
            const uint32_t at = fieldimage::kLayerSizes + kSizeBytesPerLayer * layer;
            memoryImage->write8(at, static_cast<uint8_t>(layerWidth[layer]));
            memoryImage->write8(at + 1, static_cast<uint8_t>(layerWidth[layer] >> 2));
            memoryImage->write8(at + 2, static_cast<uint8_t>(layerHeight[layer]));
            memoryImage->write8(at + 3, static_cast<uint8_t>(layerHeight[layer] >> 2));
        }
    }
    if (gameWork == nullptr) return;
    FieldScrollData& scroll = gameWork->fieldScrollData;
    scroll.layerDetach = (layer2Detached != 0 ? kDetachLayer2Bit : 0) | (layer1Detached != 0 ? kDetachLayer1Bit : 0);
    scroll.scrollFlags = scroll.layerDetach;
    if (scrollSpeedX[0] != 0 || scrollSpeedY[0] != 0) scroll.scrollFlags |= kDetachLayer1Bit;
    if (scrollSpeedX[1] != 0 || scrollSpeedY[1] != 0) scroll.scrollFlags |= kDetachLayer2Bit;
    scroll.layer1SpeedX = scrollSpeedX[0];
    scroll.layer1SpeedY = scrollSpeedY[0];
    scroll.layer2SpeedX = scrollSpeedX[1];
    scroll.layer2SpeedY = scrollSpeedY[1];
}

void FieldLayerSet::setupScrollArea(bool windowGiven, int left, int right, int top, int bottom) {
    const int map = loadedMapId;
    for (int layer = 0; layer < kLayers; ++layer) {
        wrapMaskX[layer] = wrapMaskOf(layerWidth[layer]) & 0xFF;
        wrapMaskY[layer] = wrapMaskOf(layerHeight[layer]) & 0xFF;
    }
    if (gameWork != nullptr) {
        FieldScrollData& scroll = gameWork->fieldScrollData;
        for (int layer = 0; layer < kLayers; ++layer) {
            scroll.maskX[layer] = wrapMaskX[layer];
            scroll.maskY[layer] = wrapMaskY[layer];
            scroll.packedMask[layer] = wrapMaskY[layer] << 8 | wrapMaskX[layer];
        }
    }
    if (map == kMapShortLayer1Mask) {
        wrapMaskY[1] = 15;
        if (gameWork != nullptr) gameWork->fieldScrollData.maskY[1] = 15;
    }

    // The layer set's own sizes and masks; the scroll block keeps the ones
    // computed above.
    if (map == kMapNarrowLayer0) layerWidth[0] = 16;
    if (map == kMapSmallLayers) {
        const int widths[kLayers] = {32, 16, 16};
        const int masksX[kLayers] = {31, 15, 15};
        for (int layer = 0; layer < kLayers; ++layer) {
            layerWidth[layer] = widths[layer];
            wrapMaskX[layer] = masksX[layer];
            wrapMaskY[layer] = 15;
        }
        layerHeight[1] = 16;
    }
    if (map == kMapShortLayer1Mask) layerHeight[1] = 16;
    if (std::find(std::begin(kMapsWideWrap), std::end(kMapsWideWrap), map) != std::end(kMapsWideWrap)) {
        std::fill(std::begin(wrapMaskX), std::end(wrapMaskX), 31);
        layerWidth[2] = 32;
    }
    if (map == kMapTallWrap) {
        std::fill(std::begin(wrapMaskY), std::end(wrapMaskY), 31);
        layerHeight[2] = 32;
    }

    if (!windowGiven) {
        left = 0;
        top = 0;
        right = layerWidth[0] - 1;
        bottom = layerHeight[0] - 1;
    } else if (map == kMapFixedWindow) {
        left = 0;
        top = 0;
        right = kMapFixedWindowRight;
        bottom = kMapFixedWindowBottom;
    }
    if (gameWork != nullptr) {
        FieldScrollData& scroll = gameWork->fieldScrollData;
        scroll.windowLeft = left;
        scroll.windowRight = right;
        scroll.windowTop = top;
        scroll.windowBottom = bottom;
    }
    extentColumns = std::max(layerWidth[0], right + 1);
    extentRows = std::max(layerHeight[0], bottom + 1);
}

bool FieldLayerSet::wrapToLayer(int layer, int& column, int& row) const {
    if (layer < 0 || layer >= kLayers) return false;
    column &= wrapMaskX[layer];
    row &= wrapMaskY[layer];
    return column < layerWidth[layer] && row < layerHeight[layer];
}
