// Character sprites and palette channels of the event scripts: an object
// takes a party or NPC sprite, picks its sprite palette row, and starts or
// stops palette animation channels on the map palette or on its own sprite
// palette.
#include <algorithm>

#include "core/PalAnimaChannel.h"
#include "core/PalAnimaMirror.h"
#include "core/PalAnimaSteps.h"
#include "core/map/Work2E000.h"
#include "core/runtime/MemoryImage.h"
#include "core/state/CommonData.h"
#include "core/state/PlayData.h"
#include "field/context/FieldContext.h"
#include "field/context/FieldImageAddresses.h"
#include "field/objects/Character.h"
#include "field/render/FieldMap.h"
#include "field/script/AtelInterpreter.h"
#include "field/script/AtelMotionWords.h"
#include "field/script/AtelObjectFields.h"
#include "field/script/AtelSpriteAnimation.h"
#include "field/script/ops/AtelMovementOps.h"
#include "field/objects/FieldObjectSprites.h"

namespace mw = atelmotion;

namespace {

constexpr int32_t kSpDrawWord = 0x2020;  // both halves at the normal sprite priority
constexpr int32_t kSpFacingDown = 1;
constexpr int32_t kSpShown = 1;
constexpr int kSpRunClassParty = 3;      // an object wearing a party character's sprite
constexpr int kSpRunClassNpc = 4;
constexpr int kSpRunClassSecondSet = 5;
constexpr int kSpRunClassSecondSetEnd = 6;
constexpr int kSpNpcFirst = 7;           // NPC sprites follow the seven party characters
constexpr int kSpSecondSetFirst = 263;   // the second sprite set
constexpr int kSpSecondSetWords = 5;     // animation words 19-23 that 0x83 may set
constexpr int kSpNoSlot = 0xFF;
constexpr int kSpNoChannel = 0xFFFF;
constexpr int kSpChannelFree = 0x8000;   // paletteChannel bit 15: no channel held
constexpr uint32_t kSpPaletteRefresh = 0x80;  // message flags byte: sprite palettes changed

// Palette banks: 256 background colours, then 64 sprite palettes of 16.
constexpr int kSpBankColours = CommonData::kPaletteColors;
constexpr int kSpBackgroundColours = 256;
constexpr int kSpSpriteBase = 256;
constexpr int kSpColoursPerRow = 16;
constexpr int kSpSpriteHalf = 128;       // map palette colour bytes above 127 name the sprite half
constexpr int kSpSpriteHalfOffset = 128;
constexpr int kSpWholeBank = 1023;       // "to the end" count of a channel
constexpr int kSpSplitLimit = 126;       // a second half longer than this runs to the end
constexpr int kSpFadeStep = 8;
constexpr int kSpLevelScale = 17;        // a nibble level 0-15 as 0-255
// Background colours whose change the third layer's mirrored colours follow.
constexpr int kSpMirrorFirst = 20;
constexpr int kSpMirrorEnd = 32;

// The fixed background colour blocks of 0x2E: colour set and colour count
// (halved) by block index.
constexpr int kSpBgBlockSet[16] = {0, 0, 0, 1, 2, 3, 3, 4, 5, 6, 6, 7, 8, 9, 10, 11};
constexpr int kSpBgBlockCount[16] = {32, 64, 2, 6, 6, 8, 8, 6, 8, 2, 2, 6, 6, 6, 4, 32};
// The fixed sprite colour blocks of 0x88: colour count (halved) by block.
constexpr int kSpObjBlockCount[12] = {32, 30, 30, 28, 6, 10, 6, 24, 22, 22, 6, 26};
constexpr int kSpColourSetSize = 16;
constexpr int kSpBgPaletteTable = 3;   // CommonData::colorTables: "AtelBgPalette.bin"
constexpr int kSpObjPaletteTable = 2;  // "AtelObjPalette.bin"
// Map 79's sprite fades cover 80 colours while its layer table is in mode 4.
constexpr int kSpWideFadeMap = 79;
constexpr int kSpWideFadeCount = 80;
constexpr int kSpLayerModeMask = 0x3F;  // the layer table's mode bits of the render-flag byte
constexpr int kSpLayerModeSky = 4;

// A channel's count never reaches past the 1,280-colour bank.
int spClampCount(int first, int count) { return std::max(0, std::min(count, kSpBankColours - first)); }

// The first idle channel (type 0 and not stopped), or -1.
int spIdleChannel(const CommonData& common, int after = -1) {
    for (int n = after + 1; n < CommonData::kPalAnimaChannels; ++n) {
        const PalAnimaChannel& c = common.palAnimaChannels[n];
        if (c.type == 0 && c.spare == 0) return n;
    }
    return -1;
}

void spStartFade(PalAnimaChannel& c, int type, int first, int count, int level, int period) {
    c = PalAnimaChannel{};
    c.type = type & 0xF0;
    c.p6 = type & 0x0F;
    c.firstColour = first;
    c.count = spClampCount(first, count);
    c.step = kSpFadeStep;
    c.tick = 0;
    c.period = period;
    c.p7 = (level >> 4) * kSpLevelScale;
    c.p8 = (level & 0x0F) * kSpLevelScale;
}

// Copies `count` colours of colour table `table` from `from` into the work
// and output banks at `to`, inside both.
void spCopyColours(CommonData& common, int table, int from, int to, int count, bool black) {
    const std::vector<cocos2d::Color4B>& source = common.colorTables[table];
    for (int i = 0; i < count; ++i) {
        if (to + i < 0 || to + i >= kSpBankColours) break;
        cocos2d::Color4B colour(0, 0, 0, 255);
        if (!black) {
            if (from + i < 0 || static_cast<size_t>(from + i) >= source.size()) break;
            colour = source[static_cast<size_t>(from + i)];
        }
        common.paletteBanks[palanima::kWorkBank][to + i] = colour;
        common.paletteBanks[palanima::kOutputBank][to + i] = colour;
    }
}

int spSlotOf(const AtelObject& o) { return o.v[atelword::kPaletteSlot] & 0xFF; }

// The colour count of a sprite fade: the low nibble of its colour byte, but
// on map 79 with the sky-layer mode of its layer table the fade runs over
// 80 colours (the sprite palettes the sky shares).
int spSpriteFadeCount(const FieldContext& field, int colourByte) {
    const FieldMap* map = field.fieldMap;
    const bool skyMode = map != nullptr && (map->layerSet.renderFlags & kSpLayerModeMask) == kSpLayerModeSky;
    if (field.playData->mapId == kSpWideFadeMap && skyMode) return kSpWideFadeCount;
    return colourByte & 0x0F;
}

void spSpriteCommon(AtelInterpreter& in, AtelObject& o, int index) {
    o.v[atelword::kSpriteState] = kSpShown;
    atelSetSpriteAnimation(in.context, o, index);
    o.v[atelword::kDirection] = kSpFacingDown;
}

}  // namespace

void atelSetSpriteAnimation(FieldContext& field, AtelObject& o, int index) {
    o.v[atelword::kDrawWord] = kSpDrawWord;
    o.v[mw::kPattern] = 0;
    o.v[mw::kFrameIndex] = 0;
    o.v[atelword::kPaletteSlot] = index;
    const Character* character = field.npcCharacters[index & (FieldContext::kObjectSlots - 1)];
    if (character == nullptr) return;
    constexpr int kTableIndexParameter = 3;  // parameter 4: index into the slot and interval tables
    constexpr int kAnimRateParameter = 4;    // parameter 5: the animation rate
    constexpr int kFacings = 4;
    const TechnicDataTables& tables = field.commonData->technicTables;
    const auto entry = [](const std::vector<int32_t>& table, int i) {
        return i >= 0 && static_cast<size_t>(i) < table.size() ? table[static_cast<size_t>(i)] : 0;
    };
    const int kind = character->parameters[kTableIndexParameter];
    const int32_t first = entry(tables.slotAddresses, kind);
    const int32_t end = entry(tables.slotAddresses, kind + 1);
    o.v[mw::kAnimRate] = character->parameters[kAnimRateParameter];
    o.v[mw::kCelsPerDirection] = end > first ? (end - first) / kFacings : 0;
    o.v[mw::kFirstCel] = first;
    o.v[mw::kFirstInterval] = entry(tables.intervalAddresses, kind);
}

namespace atelops {

void partySpriteOp(AtelInterpreter& in) {
    const int c = in.operandByte(1);
    AtelObject& o = in.current();
    const int index = (in.currentOperand & 0x7E) >> 1;
    in.next = static_cast<uint16_t>(in.position + 2);  // the continue flag stays as it is
    o.v[atelword::kRunClass] = kSpRunClassParty;
    o.v[atelword::kCharaNumber] = c;
    objectsprite::createPartySprite(in.context, c, index, false);
    spSpriteCommon(in, o, index);
}

void npcSpriteOp(AtelInterpreter& in) {
    const int c = in.operandByte(1);
    AtelObject& o = in.current();
    const int index = (in.currentOperand & 0x7E) >> 1;
    o.v[atelword::kRunClass] = kSpRunClassNpc;
    o.v[atelword::kCharaNumber] = c;
    objectsprite::createNpcCharacter(in.context, index, c + kSpNpcFirst);
    spSpriteCommon(in, o, index);
    ++in.context.playData->npcSpriteCount;
    in.advance(2);
}

// 0x83 lo hi n b1 .. bn: a sprite of the second set; the n bytes (at most
// five are used) set animation words 19 onward, and a last byte with bit 7
// marks the object's class 6.
void npcSpriteSecondSetOp(AtelInterpreter& in) {
    const int number = in.operandWord(1);
    const int n = in.operandByte(3);
    AtelObject& o = in.current();
    const int index = (in.currentOperand & 0x7E) >> 1;
    o.v[atelword::kRunClass] = kSpRunClassSecondSet;
    o.v[atelword::kCharaNumber] = number;
    objectsprite::createNpcCharacter(in.context, index, number + kSpSecondSetFirst);
    spSpriteCommon(in, o, index);
    for (int k = 0; k < n; ++k) {
        const int b = in.operandByte(4 + k);
        if (k < kSpSecondSetWords) o.v[mw::kAnimRate + k] = b & 0x7F;
        if (k == n - 1 && (b & 0x80) != 0) o.v[atelword::kRunClass] = kSpRunClassSecondSetEnd;
    }
    in.advance(4 + n);
}

void spritePaletteRowOp(AtelInterpreter& in) {
    constexpr int kRowMask = 14;
    in.current().v[atelword::kPaletteSlot] = (2 * in.operandByte(1)) & kRowMask;
    MemoryImage& image = *in.context.image;
    image.write8(fieldimage::kMessageFlags, static_cast<uint8_t>(image.read8(fieldimage::kMessageFlags) | kSpPaletteRefresh));
    in.advance(2);
}

void stopPaletteChannelsOp(AtelInterpreter& in) {
    CommonData& common = *in.context.commonData;
    const int mask = in.operandWord(1);
    const bool stop = in.operandByte(3) != 0;
    for (int n = 0; n < CommonData::kPalAnimaChannels; ++n) {
        if ((mask & (1 << n)) == 0) continue;
        PalAnimaChannel& c = common.palAnimaChannels[n];
        if (stop) {
            // A channel already stopped keeps the state it was stopped in.
            if (c.type == 0) continue;
            c.spare = c.type;
            c.type = 0;
        } else if (c.type == 0) {
            c.type = c.spare;
            c.spare = 0;
        }
    }
    const int from = stop ? palanima::kOutputBank : palanima::kSourceBank;
    std::copy(common.paletteBanks[from], common.paletteBanks[from] + kSpBackgroundColours,
              common.paletteBanks[palanima::kWorkBank]);
    in.advance(4);
}

void mapPaletteChannelOp(AtelInterpreter& in) {
    CommonData& common = *in.context.commonData;
    const int t = in.operandByte(1);
    const int kind = t >> 4;
    if (kind == 4 || kind == 5) {
        const int c = in.operandByte(2);
        const int n = in.operandByte(3);
        const int level = in.operandByte(4);
        const int period = in.operandByte(5);
        const int slot = spIdleChannel(common);
        if (slot < 0) {
            in.advanceAndYield(6);
            return;
        }
        int first = c;
        int count = n;
        if (c >= kSpSpriteHalf) {
            first = c + kSpSpriteHalfOffset;
            if (count > 127) count = kSpWholeBank;
        }
        const bool split = c < kSpSpriteHalf && c + n > kSpSpriteHalf;
        if (split) count = kSpSpriteHalf - c;
        spStartFade(common.palAnimaChannels[slot], t, first, count, level, period);
        if (split) {
            const int second = spIdleChannel(common, slot);
            int rest = c + n - kSpSpriteHalf;
            if (rest > kSpSplitLimit) rest = kSpWholeBank;
            if (second >= 0) spStartFade(common.palAnimaChannels[second], t, kSpSpriteBase, rest, level, period);
        }
        in.advance(6);
        return;
    }
    if (kind == 8) {
        const int b = in.operandByte(2);
        const int a = in.operandByte(3) & 0x0F;
        const int set = kSpBgBlockSet[a];
        spCopyColours(common, kSpBgPaletteTable, set * kSpColourSetSize, b, kSpBgBlockCount[a] / 2, set == 0);
        if (b >= kSpMirrorFirst && b < kSpMirrorEnd) mirrorPalAnimaColours(common);
        in.advance(4);
        return;
    }
    in.advance(1);
}

void objectPaletteChannelOp(AtelInterpreter& in) {
    CommonData& common = *in.context.commonData;
    AtelObject& o = in.current();
    const int t = in.operandByte(1);
    const int kind = t >> 4;
    const int row = spSlotOf(o);
    switch (kind) {
    case 0: {
        const int held = o.v[atelword::kPaletteChannel];
        if (row != kSpNoSlot && (held & kSpChannelFree) == 0 && held >= 0 && held < CommonData::kPalAnimaChannels) {
            common.palAnimaChannels[held].type = 0;
            o.v[atelword::kPaletteChannel] = kSpNoChannel;
            const int base = kSpSpriteBase + kSpColoursPerRow * (row & 0x3F);
            std::copy(common.paletteBanks[palanima::kSourceBank] + base + 1,
                      common.paletteBanks[palanima::kSourceBank] + base + kSpColoursPerRow,
                      common.paletteBanks[palanima::kOutputBank] + base + 1);
        }
        in.advance(2);
        return;
    }
    case 2:
    case 3: {
        const int slot = spIdleChannel(common);
        if (slot < 0 || row == kSpNoSlot) {
            in.advanceAndYield(4);
            return;
        }
        const int b = in.operandByte(2);
        PalAnimaChannel& c = common.palAnimaChannels[slot];
        o.v[atelword::kPaletteChannel] = slot;
        c.type = t;
        c.firstColour = (((row & 0x3F) + kSpColoursPerRow) << 4) | (b >> 4);
        c.count = spClampCount(c.firstColour, b & 0x0F);
        c.tick = 0;
        c.period = in.operandByte(3);
        in.advance(4);
        return;
    }
    case 4:
    case 5: {
        const int slot = spIdleChannel(common);
        if (slot < 0 || row == kSpNoSlot) {
            in.advanceAndYield(5);
            return;
        }
        const int g = in.operandByte(2);
        spStartFade(common.palAnimaChannels[slot], t, ((row & 0x3F) << 4) + (g >> 4) + kSpSpriteBase,
                    spSpriteFadeCount(in.context, g), in.operandByte(3), in.operandByte(4));
        in.advance(5);
        return;
    }
    case 8: {
        const int e = in.operandByte(2);
        if (row != kSpNoSlot && e < static_cast<int>(std::size(kSpObjBlockCount))) {
            spCopyColours(common, kSpObjPaletteTable, kSpColourSetSize * e,
                          kSpSpriteBase + (((row & 0x3F) << 4) | (t & 0x0F)), kSpObjBlockCount[e] / 2, false);
        }
        in.advance(3);
        return;
    }
    default: in.advance(1); return;
    }
}

}  // namespace atelops
