// The console sprite table drawn as map-layer sprites: each entry's chip is
// looked up in the chip table; registered pictures draw their cell (with a
// sprite palette for the indexed ones), chips from 256 on without a picture
// are the party's characters. Passes (tags) decide what is drawn over what.
#include "core/map/Work20000.h"
#include "core/map/Work2E000.h"
#include "core/runtime/WordMath.h"
#include "core/state/GameWork.h"
#include "world/WorldBankImages.h"
#include "world/WorldImageAddresses.h"
#include "world/WorldImpl.h"
#include "world/map/WorldCharaImages.h"
#include "world/map/WorldMapPort.h"
#include "world/objects/WorldObjectDraw.h"
#include "world/objects/WorldSpriteDraw.h"

namespace {

using namespace worldimage;

constexpr int kSpriteEntryMask = 0x7F;
using namespace worldobjectspritesplaces;  // the places of this file, in core/map/
// Attribute word: tile, palette, priority, mirroring.
constexpr uint32_t kTileRowMask = 0x1F0;
constexpr uint32_t kTileColumnMask = 0xF;
constexpr uint32_t kExtraPaletteRow = 0x1E0;
constexpr uint32_t kExtraPaletteColumns = 12;
constexpr uint32_t kExtraPaletteFlag = 0x200000;  // palettes 8.. (the +8 bank)
constexpr uint32_t kMirrorX = 0x4000;
constexpr uint32_t kMirrorY = 0x8000;
// The second copy of wrapped sprites.
constexpr int kWrapFirst = 66;
constexpr int kWrapLast = 95;
constexpr int kWrapHigh = 128;
constexpr int kWrapShift = 160;
// Place in the sprite target: object sprites and party sprites.
constexpr int kSpriteOriginX = 192;
constexpr int kSpriteOriginY = 224;
constexpr int kPartyOriginX = 188;
constexpr int kPartyOriginY = 232;
// Pictures: types 1 and 8 have no palette; type 9's cells at row 48 crop
// and pick type 4 or 6 by the world variant.
constexpr int kPaletteFirstEntry = 128;
constexpr int kPaletteColours = 16;
constexpr int kCellPixels = 16;
constexpr int kCroppedType = 9;
constexpr int kCropRow = 48;
constexpr int kCropColumnsBelow = 64;
// Tags: the passes of the sprite drawing.
constexpr int kTagAboveMap = 99;
constexpr int kTagCarrier = 1000;
constexpr int kTagUnderlayA = 256;
constexpr int kTagUnderlayB = 258;
constexpr int kTagHidden = -1;
constexpr int kSilhouetteHidesAll = 2;
// Party pictures: list 0 rows by character, second sprite 8 rows below;
// chips 352 on use the small frames (56 and 120 on).
constexpr int kPartyChipFirst = 256;
constexpr int kPartySmallChips = 352;
constexpr int kPartyCharacters = 8;
constexpr int kSmallFrameFirst = 56;
constexpr int kSmallFrameSecond = 120;

// Party sprite tags by the member's 8-pixel cell on some maps.
struct PartyTagArea {
    uint32_t map;
    int x0, x1, y0, y1;
    int tag;
    int variable;  // -1: always
    int32_t bit;
};
constexpr PartyTagArea kPartyTagAreas[] = {
    {496, 44, 46, 82, 82, kTagUnderlayA, 496, 0x02}, {496, 43, 43, 83, 83, kTagUnderlayB, 496, 0x02},
    {496, 47, 47, 83, 83, kTagUnderlayB, 496, 0x02},
    {497, 54, 60, 79, 83, kTagHidden, -1, 0}, {497, 41, 47, 88, 92, kTagHidden, -1, 0},
    {497, 40, 46, 77, 81, kTagHidden, 497, 0x80}, {497, 25, 25, 39, 39, kTagUnderlayA, -1, 0},
    {499, 56, 57, 68, 68, kTagUnderlayA, -1, 0}, {499, 72, 74, 74, 74, kTagUnderlayA, -1, 0},
    {500, 75, 77, 68, 68, kTagUnderlayA, -1, 0}, {500, 76, 76, 67, 67, kTagUnderlayA, -1, 0},
    {500, 107, 107, 83, 83, kTagUnderlayA, -1, 0}, {500, 106, 108, 82, 83, kTagUnderlayA, -1, 0},
    {500, 122, 124, 20, 21, kTagUnderlayA, -1, 0}, {500, 140, 142, 52, 53, kTagUnderlayA, -1, 0},
    {501, 0, 0x1FFF, 0, 0x1FFF, kTagHidden, -1, 0},
    {502, 75, 77, 68, 68, kTagUnderlayA, -1, 0}, {502, 153, 153, 14, 14, kTagUnderlayA, -1, 0},
    {502, 76, 76, 67, 67, kTagUnderlayA, -1, 0},
};
constexpr uint32_t kVehicleHidesParty = 0x40;

// Ruin maps where the carrier stands in the ruin (story above 210).
constexpr int kRuinProgress = 210;
constexpr int kRuinWorldLast = 2;
constexpr int kRuinX0 = 76, kRuinX1 = 88, kRuinY0 = 56, kRuinY1 = 69;
// Map 501 moves its type-4 sprites 64 pixels left past x 256 in its later state.
constexpr uint32_t kShiftedMap = 501;
constexpr int kShiftedType = 4;
constexpr int kShiftFromX = 256;
constexpr int kShiftPixels = 64;
// The world whose type-6 cell (16, 0) is drawn above the map.
constexpr int kAboveMapWorld = 3;
constexpr int kAboveMapType = 6;
// Maps that show the party's second sprite only sometimes.
constexpr uint32_t kHalfShownMap = 498;
constexpr uint32_t kVariableShownMap = 500;

}  // namespace

void worldsprite::drawObjectSprites(WorldImpl& w, int count) {
    if (w.worldMap == nullptr) return;
    w.worldMap->beginObjectSprites();
    const int n = count & kSpriteEntryMask;
    for (int i = 0; i < n; ++i) {
        worldsprite::drawOamEntry(w, w.spritePositions[i], w.rd16(kAttributeWords + 4 * static_cast<uint32_t>(i)));
    }
    w.worldMap->endObjectSprites();
}

void worldsprite::drawOamEntry(WorldImpl& w, int32_t position, uint32_t word) {
    uint32_t flags = word;
    if ((word & kTileRowMask) == kExtraPaletteRow && (word & kTileColumnMask) < kExtraPaletteColumns) flags |= kExtraPaletteFlag;
    const int chip = static_cast<int>((word & kTileRowMask) + (word & kTileColumnMask) * 2);
    const int x = signed16(static_cast<uint32_t>(position));
    const int y = signed16(static_cast<uint32_t>(position) >> 16);
    worldsprite::drawSprite(w, chip, x, y, flags);
    if (w.wrapCopyOn == 1 && ((chip >= kWrapFirst && chip <= kWrapLast) || chip >= kWrapHigh)) {
        worldsprite::drawSprite(w, chip, x - kWrapShift, y, flags);
    }
}

bool worldsprite::carrierInRuin(const WorldImpl& w, uint32_t x, uint32_t y) {
    if (w.gameWork == nullptr || w.gameWork->playData.vars[0] <= kRuinProgress || w.worldIndex > kRuinWorldLast) return false;
    const uint32_t m = w.rd16(kMapNumber);
    if (m != 496 && m != 497 && m != 498 && m != 502) return false;
    const int cx = static_cast<int>(x / 8);
    const int cy = static_cast<int>(y / 8);
    return cx >= kRuinX0 && cx <= kRuinX1 && cy >= kRuinY0 && cy <= kRuinY1;
}

void worldsprite::drawSprite(WorldImpl& w, int chip, int x, int y, uint32_t flags) {
    if (w.overlay.silhouetteState == kSilhouetteHidesAll || chip < 0 || chip >= WorldImpl::kChipCount) return;
    int priority = static_cast<int>((flags >> 12) & 3);
    if ((w.rd8(kRegBgMode) & 7) == 1) {
        if (priority == 0) return;
        --priority;
    }
    if (priority == 0) return;
    int tag = 3 - priority;
    const int info = w.chipTable[chip];
    int type = (info >> 16) & 0xFF;
    int px = (info >> 8) & 0xFF;
    const int py = info & 0xFF;
    const int32_t* vars = w.gameWork != nullptr ? w.gameWork->playData.vars : nullptr;
    const uint32_t map = w.rd16(kMapNumber);
    WorldSpriteDraw d;
    d.flipX = (flags & kMirrorX) != 0;
    d.flipY = (flags & kMirrorY) != 0;

    if (type != 0) {
        int palette = static_cast<int>((flags >> 9) & 7) + ((flags & kExtraPaletteFlag) ? 8 : 0);
        if (type == 1 || type == 8) palette = -1;
        if (type == 1 && tag == 2 && worldsprite::carrierInRuin(w, w.rd16(kCarrierX), w.rd16(kCarrierY))) tag = 1;
        if (w.worldIndex == kAboveMapWorld && type == kAboveMapType && px == 16 && py == 0) tag = kTagAboveMap;
        if (type == kCroppedType) {
            if (py == kCropRow) {
                d.crop = px < kCropColumnsBelow;
                if (px == 0) {
                    w.cropLineX = x;
                    w.cropLineY = y;
                }
            }
            type = worldbanks::worldVariantFlag(w) ? 4 : 6;
        }
        if (type == WorldCharaImages::kTextList) {
            const int banner = WorldCharaImages::bannerAt(px / kCellPixels, py / kCellPixels);
            if (banner >= 0) w.worldMap->showBanner(banner);
            return;
        }
        int drawX = x;
        if (map == kShiftedMap && vars != nullptr && ((vars[499] & 0x20) != 0 || (vars[500] & 0x04) != 0) &&
            type == kShiftedType && x >= kShiftFromX) {
            drawX -= kShiftPixels;
        }
        d.list = type;
        d.col = px / kCellPixels;
        d.row = py / kCellPixels;
        d.x = static_cast<float>(drawX + kSpriteOriginX);
        d.y = static_cast<float>(kSpriteOriginY - y);
        d.tag = tag;
        if (palette >= 0) {
            // Palettes past 8 lie outside the colour table: not drawn.
            const int entry = kPaletteFirstEntry + kPaletteColours * palette;
            if (entry + kPaletteColours > WorldImpl::kColourCount) return;
            d.palette = &w.colours[entry];
        }
        d.cropLimit = static_cast<float>(w.spriteCutDepth + w.cropLineY - y - 1);
        w.worldMap->drawObjectSprite(d);
        return;
    }

    // The party: chips 256.. without a registered picture.
    if (chip < kPartyChipFirst) return;
    int member = 0;
    int column = 0;
    bool small = chip >= kPartySmallChips;
    if (!small) {
        member = (chip - kPartyChipFirst) / 32;
        column = ((chip - kPartyChipFirst) % 32) / 4;
    } else {
        member = (chip - kPartySmallChips) / 4;
    }
    const uint32_t c = w.rd8(kPartySpriteSlots + static_cast<uint32_t>(member));
    if (c >= kPartyCharacters) return;  // 0x80: no member in this slot
    const uint32_t mx = w.rd16(kPartyPositions + 4 * static_cast<uint32_t>(member));
    const uint32_t my = w.rd16(kPartyPositions + 4 * static_cast<uint32_t>(member) + 2);
    int t = 1;
    const int cx = static_cast<int>(mx / 8);
    const int cy = static_cast<int>(my / 8);
    if (map == 499 && (w.rd8(kVehicleRecordFlags) & kVehicleHidesParty) != 0) {
        t = kTagUnderlayB;
    } else {
        for (const PartyTagArea& a : kPartyTagAreas) {
            if (a.map != map || cx < a.x0 || cx > a.x1 || cy < a.y0 || cy > a.y1) continue;
            if (a.variable >= 0 && (vars == nullptr || (vars[a.variable] & a.bit) == 0)) continue;
            t = a.tag;
            if (a.tag == kTagUnderlayB && map == 496) tag = 1;
            break;
        }
    }
    if (worldsprite::carrierInRuin(w, mx, my)) {
        t = kTagCarrier;
        tag = kTagCarrier;
    }
    d.x = static_cast<float>(x + kPartyOriginX);
    d.y = static_cast<float>(kPartyOriginY - y);
    d.list = 0;
    if (!small) {
        d.col = column;
        d.row = static_cast<int>(c);
    } else {
        // The small frames: list 0 entries c + 56 and c + 120 (row 7 and 15).
        d.col = static_cast<int>(c + kSmallFrameFirst) % 8;
        d.row = static_cast<int>(c + kSmallFrameFirst) / 8;
    }
    d.tag = tag;
    if (!w.worldMap->drawObjectSprite(d)) return;
    bool second = w.firstStepOfFrame != 0;
    if (map == kHalfShownMap && (flags & kMirrorY) != 0) second = false;
    if (map == kVariableShownMap && vars != nullptr && (vars[498] & 3) != 0) second = false;
    if (!second) return;
    if (!small) {
        d.row = static_cast<int>(c + kPartyCharacters);
    } else {
        d.col = static_cast<int>(c + kSmallFrameSecond) % 8;
        d.row = static_cast<int>(c + kSmallFrameSecond) / 8;
    }
    d.tag = t;
    w.worldMap->drawObjectSprite(d);
}
