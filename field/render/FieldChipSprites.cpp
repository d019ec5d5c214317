// The map's chips drawn in full colour, chip by chip, from the mapchip
// pictures into whatever render target is begun: single chips by priority
// quadrant, the visible window of a layer, the extension grids and the cells
// of the second background. Animated chips are only collected as placements.
#include <algorithm>

#include "core/state/GameWork.h"
#include "engine/2d/Sprite.h"
#include "engine/renderer/Texture2D.h"
#include "field/render/FieldChipStore.h"
#include "field/render/FieldLayerSet.h"
#include "field/render/TextureRegion.h"
#include "field/render/VisibleLayerTables.h"

namespace {

constexpr int kSpriteChipSide = 16;
constexpr int kChipQuarterSide = 8;
constexpr int kChipAllQuarters = 0xF;
constexpr int kChipCellRowMask = 0xF0;  // row of a chip's cell on its page, times 16
constexpr int kChipCellColumnMask = 15;
constexpr int kChipPassLow = 0;
constexpr int kChipPassHigh = 1;

// Map 5's animated chips with these codes go to the low pass whatever their
// priority (its waterfall runs behind the sprites).
constexpr int kMapLowAnimChips = 5;
constexpr int kLowAnimCodeFirst = 1901;
constexpr int kLowAnimCodeLast = 2201;

// Maps whose chip window runs over every row of the layer.
bool chipSpriteWholeHeight(int map) { return map == 219 || map == 397; }
// Map 395's window starts four columns further left.
constexpr int kMapWindowShifted = 395;
constexpr int kWindowShiftColumns = 4;
// Map 619 collects its animated extension chips into the placement list.
constexpr int kMapAnimatedGrid = 619;

int chipSpriteWindow(int FieldScrollData::*member) {
    return gameWork != nullptr ? gameWork->fieldScrollData.*member : 0;
}

// A wrap mask for a layer side in chips: 15, 31 or 63 (48 wraps as 64).
int chipSpriteMaskForSide(int chips) {
    if (chips == 32) return 31;
    if (chips == 48 || chips == 64) return 63;
    return 15;
}

}  // namespace

// The one sprite every chip is drawn with: each draw captures what it needs
// when it is visited, so the sprite is set up anew for the next chip and
// the chip drawing allocates nothing per chip. It holds no texture between
// draws.
cocos2d::Sprite* regionBrush() {
    static cocos2d::Sprite* brush = [] {
        cocos2d::Sprite* sprite = cocos2d::Sprite::create();
        if (sprite != nullptr) {
            sprite->retain();
            sprite->setAnchorPoint(cocos2d::Vec2(0.0f, 0.0f));
        }
        return sprite;
    }();
    return brush;
}

void drawTextureRegion(cocos2d::Texture2D* texture, float x, float y, float sourceX, float sourceY, float width,
                       float height) {
    cocos2d::Sprite* brush = texture != nullptr ? regionBrush() : nullptr;
    if (brush == nullptr) return;
    brush->setTexture(texture);
    brush->setTextureRect(cocos2d::Rect(sourceX, sourceY, width, height));
    brush->setPosition(cocos2d::Vec2(x, y));
    brush->visit();
    brush->setTexture(nullptr);
}

int FieldLayerSet::horizontalMask(int layer) const {
    if (gameWork != nullptr && layer >= 0 && layer < 3 && gameWork->fieldScrollData.maskX[layer] != 0) {
        return gameWork->fieldScrollData.maskX[layer];
    }
    return chipSpriteMaskForSide(layer >= 0 && layer < 3 ? layerWidth[layer] : 16);
}

int FieldLayerSet::verticalMask(int layer) const {
    if (gameWork != nullptr && layer >= 0 && layer < 3 && gameWork->fieldScrollData.maskY[layer] != 0) {
        return gameWork->fieldScrollData.maskY[layer];
    }
    return chipSpriteMaskForSide(layer >= 0 && layer < 3 ? layerHeight[layer] : 16);
}

int FieldLayerSet::drawnExtentRows() const {
    return std::max(layerHeight[0], chipSpriteWindow(&FieldScrollData::windowBottom) + 1);
}

void FieldLayerSet::drawChip(const FieldChipStore& store, int pass, int page, int x, int y, int chip,
                             std::vector<AnimChipPlacement>* list) const {
    // A chip number of 256 and up names a chip of the next page (map 75's
    // sequence reaches 267); anything past page 1 has no chip to draw.
    if (chip < 0) return;
    page += chip / FieldChipStore::kChipsPerPage;
    chip %= FieldChipStore::kChipsPerPage;
    if (page < 0 || page > 1) return;
    const int index = page * FieldChipStore::kChipsPerPage + chip;
    const int mask = store.prioMask[index] & kChipAllQuarters;
    if (store.animCount != 0 && store.animCode[index] != FieldChipStore::kNotAnimated) {
        if (list == nullptr) return;
        const int code = store.animCode[index];
        bool lowPass = mask == 0;
        if (drawMapId == kMapLowAnimChips && code >= kLowAnimCodeFirst && code <= kLowAnimCodeLast) lowPass = true;
        if ((pass == kChipPassLow) == lowPass) list->push_back(AnimChipPlacement{x, y, code});
        return;
    }
    if (chip == 0 && page == 0) return;  // the empty chip
    const int quarters = pass == kChipPassHigh ? mask : (mask ^ kChipAllQuarters);
    cocos2d::Texture2D* texture = mapchipTextures[page];
    const float sx = static_cast<float>((chip & kChipCellColumnMask) * kSpriteChipSide);
    const float sy = static_cast<float>(chip & kChipCellRowMask);
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    if (quarters == kChipAllQuarters) {
        drawTextureRegion(texture, fx, fy, sx, sy, kSpriteChipSide, kSpriteChipSide);
        return;
    }
    const float q = kChipQuarterSide;
    if ((quarters & 1) != 0) drawTextureRegion(texture, fx, fy + q, sx, sy, q, q);          // top-left
    if ((quarters & 2) != 0) drawTextureRegion(texture, fx + q, fy + q, sx + q, sy, q, q);  // top-right
    if ((quarters & 4) != 0) drawTextureRegion(texture, fx, fy, sx, sy + q, q, q);          // bottom-left
    if ((quarters & 8) != 0) drawTextureRegion(texture, fx + q, fy, sx + q, sy + q, q, q);  // bottom-right
}

void FieldLayerSet::drawChipsWithPriority(const FieldChipStore& store, int pass, int layer,
                                          std::vector<AnimChipPlacement>* list, int xOrigin) const {
    if (mapLayers == nullptr || layer < 0 || layer > 1) return;
    int left = chipSpriteWindow(&FieldScrollData::windowLeft);
    const int right = chipSpriteWindow(&FieldScrollData::windowRight);
    int top = chipSpriteWindow(&FieldScrollData::windowTop);
    int bottom = chipSpriteWindow(&FieldScrollData::windowBottom);
    if (chipSpriteWholeHeight(drawMapId)) {
        top = 0;
        bottom = layerHeight[layer] - 1;
    }
    if (drawMapId == kMapWindowShifted) left -= kWindowShiftColumns;
    const MapLayer& chips = mapLayers[layer];
    const TileAttributeGrid* gridA = attributeGrids;
    const int maskX = horizontalMask(layer);
    const int maskY = verticalMask(layer);
    const int rows = drawnExtentRows();
    const int pageBit = layer + 1;  // grid A: 1 layer 0 on page 1, 2 layer 1 on page 1
    for (int r = top; r <= bottom; ++r) {
        const int row = r & maskY;
        for (int c = left; c <= right; ++c) {
            const int column = c & maskX;
            const uint8_t* cell = chips.chipAt(column, row);
            if (cell == nullptr) continue;  // a wrapped index past a 48-chip layer reads nothing
            const uint8_t* a = gridA != nullptr ? gridA->chipAt(column, row) : nullptr;
            const int page = a != nullptr && (*a & pageBit) != 0 ? 1 : 0;
            drawChip(store, pass, page, xOrigin + c * kSpriteChipSide, (rows - r - 1) * kSpriteChipSide, *cell, list);
        }
    }
}

void FieldLayerSet::drawChipSprites(const FieldChipStore& store, int layer, std::vector<AnimChipPlacement>* list,
                                    int flag, int grid, int mapId) const {
    if (tileLayers == nullptr || grid < 0 || grid >= kTileLayerCount || layer < 0 || layer > 2) return;
    const TileLayer& cells = tileLayers[grid];
    const int left = chipSpriteWindow(&FieldScrollData::windowLeft);
    const int top = chipSpriteWindow(&FieldScrollData::windowTop);
    const int windowRight = chipSpriteWindow(&FieldScrollData::windowRight);
    const int lastColumn = cells.width() - 1;
    int lastRow = chipSpriteWindow(&FieldScrollData::windowBottom);
    int firstRow = top;
    int maskY = verticalMask(layer);
    const int map = drawMapId;
    switch (map) {
    case 100:
    case 101:
    case 107:
    case 126:
    case 416:
    case 659: lastRow = cells.height() - 1; break;
    case 173: {
        const bool opening = gameWork != nullptr && gameWork->commonData.newGameOpening != 0;
        const bool visitGate = gameWork != nullptr && (gameWork->playData.vars[524] & 1) != 0 &&
                               gameWork->commonData.map173Visited == 0;
        if (!(flag != 0 || opening || visitGate)) maskY = 31;
        break;
    }
    case 362: maskY = 31; break;
    case 363:
        if (layer == 1) maskY = 31;
        break;
    case 364:
    case 365:
        if (flag == 0) maskY = 63;
        break;
    case 394: maskY = verticalMask(0); break;
    case 219:
    case 397:
        firstRow = 0;
        lastRow = layerHeight[layer] - 1;
        break;
    default: break;
    }
    const int rows = drawnExtentRows();
    for (int r = firstRow; r <= lastRow; ++r) {
        const int row = r & maskY;
        for (int c = left; c <= lastColumn; ++c) {
            int value = 0;
            if (row < cells.height()) {
                const uint16_t* cell = cells.chipAt(c, row);
                value = cell != nullptr ? *cell : 0;
            } else if (mapId == 107) {
                value = visiblelayer::map107Cell(r, c);
            } else {
                continue;  // past the grid: only map 107 has cells there
            }
            if (value <= 0) continue;
            const int page = (value - 1) / FieldChipStore::kChipsPerPage;
            const int cell = (value - 1) % FieldChipStore::kChipsPerPage;
            const int y = (rows - r - 1) * kSpriteChipSide;
            if (map == kMapAnimatedGrid && store.animCount != 0 && list != nullptr && page < 2 &&
                store.animCode[page * FieldChipStore::kChipsPerPage + cell] != FieldChipStore::kNotAnimated) {
                const int shift = (cells.width() - windowRight - 1) / 2;
                list->push_back(AnimChipPlacement{(c - shift) * kSpriteChipSide, y,
                                                  store.animCode[page * FieldChipStore::kChipsPerPage + cell]});
                continue;
            }
            if (page >= kMapchipSlots) continue;
            drawTextureRegion(mapchipTextures[page], static_cast<float>(c * kSpriteChipSide), static_cast<float>(y),
                              static_cast<float>((cell & kChipCellColumnMask) * kSpriteChipSide),
                              static_cast<float>(cell & kChipCellRowMask), kSpriteChipSide, kSpriteChipSide);
        }
    }
}

void FieldLayerSet::drawSecondBackgroundCell(float x, float y, float sourceX, float sourceY) const {
    drawTextureRegion(mapchipTextures[kSecondBackgroundSlot], x, y, sourceX, sourceY, kSpriteChipSide,
                      kSpriteChipSide);
}
