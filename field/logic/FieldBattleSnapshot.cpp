// The field's picture of itself for a battle: the monster objects in view,
// the party and monster records the battle starts from, the map window and
// the battle parameter block, the object state kept in the memory image
// while the battle runs, the first scroll step of the detached layers, and
// the re-placement of the objects where the battle left them.
#include <algorithm>

#include "core/map/Work12000.h"
#include "core/map/Work2E800.h"
#include "core/map/Work2F000.h"
#include "core/state/BattleFieldBlock.h"
#include "core/state/GameWork.h"
#include "field/context/FieldContext.h"
#include "field/context/FieldImageAddresses.h"
#include "field/objects/Character.h"
#include "field/script/AtelInterpreter.h"
#include "field/script/AtelMotionWords.h"
#include "field/script/AtelObjectFields.h"
#include "field/objects/FieldObjectMotion.h"
#include "field/logic/FieldBattleHandOver.h"

namespace {

namespace mw = atelmotion;

constexpr int kSnapMonstersA = 6;   // monster list A: the monsters that fight
constexpr int kSnapMonstersB = 8;   // monster list B: battle record -> object
// Twice the size of list A: the first six monsters found fill A and the next six go to B.
constexpr int kSnapScanLimit = 12;  // the scan stops after twelve monsters
constexpr int kSnapViewColumns = 15;  // a monster strictly inside this many tiles right of the camera
constexpr int kSnapViewRows = 14;
constexpr int kSnapRunClassMonster = 5;
constexpr int kSnapRunClassMonsterMoving = 6;  // also gives the record flag 0x40
constexpr int kSnapShownBit = 0x80;            // `visible` bit 7: shown by the script
constexpr int kSnapRecordInBattle = 0x40;
constexpr int kSnapAnimKindMask = 3;
constexpr int kSnapCelKindMask = 7;
constexpr int kSnapCelKindNoCel = 3;           // animation kinds 3 and up give the battle cel 0
constexpr int kSnapRecordCodeEnd = 0xC0;       // codes from here on take no record
constexpr int kSnapSubTileMask = 0xF;
constexpr int32_t kSnapEmptyB = 0xFF;
constexpr int kSnapNoPaletteRow = 0xFF;  // the object's paletteSlot: none
constexpr int kSnapPartySlots = 3;
constexpr int kSnapFirstMonsterSlot = 3;  // participant slot of battle record 0
constexpr int kSnapPixelsPerColumn = 8;
constexpr int kSnapScreenFineMask = 7;
// Example: tile 12 with 5 sub-tile pixels is (12 << 8) | (5 << 4) = 3152 sixteenths, which is
// pixel 197, or 12 * 16 + 5.
constexpr int kSnapTileShift = 8;         // tile << 8 | fraction: the position in 1/16 pixel
constexpr int kSnapFractionShift = 4;     // sub-tile pixels << 4: the fraction
constexpr int kSnapMapDisablesMonsters = 161;
constexpr int kSnapResultLost = 1;        // PlayData int 492 after the party fell
constexpr int kSnapResultInt = 492;
constexpr int kSnapAnimModeFixed = 3;
constexpr int32_t kSnapNoUnit = 0xFFFF;

using namespace fieldbattlesnapshotplaces;  // the places of this file, in core/map/
constexpr uint8_t kSnapParam6A = 2;
constexpr uint8_t kSnapParam6E = 9;

// The object arrays the object state is kept in while the battle runs: the
// low byte of each listed int of every object, two bytes apart.
struct SnapObjectArray {
    uint32_t base;
    int word;
};
constexpr uint32_t kSnapOddByte = 1;  // the second int of a pair
// Saving and restoring both walk this table, so an entry added here takes part in both. Only one
// byte is kept per int: a value outside 0-255 comes back as its low byte, -1 as 255 for example.
constexpr SnapObjectArray kSnapObjectArrays[] = {
    {kObjectInts0And1, 0},
    {kObjectInts0And1 + kSnapOddByte, 1},
    {kObjectInts8And9 + kSnapOddByte, 9},
    {kObjectInts24And25, 24},
    {kObjectInts31And32, 31},
    {kObjectInts31And32 + kSnapOddByte, 32},
    {kObjectInts34And35, 34},
    {kObjectInts34And35 + kSnapOddByte, 35},
    {kObjectInts76And77, 76},
    {kObjectInts76And77 + kSnapOddByte, 77},
    {kObjectInts79And80, 79},
    {kObjectInts79And80 + kSnapOddByte, 80},
};
// The block kept at the script's place while a battle runs.
constexpr uint32_t kSnapStateBlockBytes = 0x14E0;

// This is a bit test, not a comparison: a value that shares a bit with kNoObject counts as no
// object, as does a negative one.
bool snapIsObject(int operand) { return operand >= 0 && (operand & kNoObject) == 0; }
// An operand is twice the object's slot, so operand 6 is slot 3. The mask keeps the result inside
// the slot arrays as long as kObjectSlots is a power of two.
int snapIndex(int operand) { return (operand >> 1) & (FieldContext::kObjectSlots - 1); }

// The battle's monster record index of an object's record code; -1 none.
// Codes below 0x40 and 0xB8-0xBF lie outside the eight records.
int snapRecordIndex(int code) {
    if (code >= kSnapRecordCodeEnd) return -1;
    // Bit 3 rounds the code to the nearest multiple of 16, so 0x38-0x47 gives record 0, 0x48-0x57
    // record 1, and so on up to 0xA8-0xB7 for record 7. Codes on either side fall out of range and
    // give -1.
    const int k = ((code >> 4) - 4) + ((code >> 3) & 1);
    return k >= 0 && k < kSnapMonstersB ? k : -1;
}

// An object's sprite palette row as a Character keeps it: -1 for none.
int snapPaletteRow(const AtelObject& o) {
    const int row = o.v[atelword::kPaletteSlot] & 0xFF;
    return row == kSnapNoPaletteRow ? -1 : row;
}

}  // namespace

// The view position counts 8-pixel columns and rows while a tile is 16 pixels, hence the halving:
// viewLeft 21 gives camera column 10. Record offsets are relative to these two values, so they are
// refreshed before records are made or used.
void fieldbattle::takeCameraTiles(FieldContext& c) {
    c.playData->cameraColumn = c.fieldScrollData->viewLeft >> 1;
    c.playData->cameraRow = c.fieldScrollData->viewTop >> 1;
}

// Fills list A first and lets the overflow run into list B. An empty result leaves kNoObject in
// the first place of A, which is what prepareBattle tests to refuse the battle.
void fieldbattle::collectBattleMonsters(FieldContext& c) {
    PlayData& play = *c.playData;
    fieldbattle::takeCameraTiles(c);
    const int column = play.cameraColumn;
    const int row = play.cameraRow;
    const int count = std::clamp(c.atel().objectCount, 0, FieldContext::kObjectSlots);
    int found = 0;
    int inA = 0;
    int inB = 0;
    // The scan runs from the highest slot down, so when there are more monsters than places the
    // higher slots win. Slot 0 is not looked at.
    for (int index = count - 1; index >= 1 && found < kSnapScanLimit; --index) {
        const AtelObject& o = c.commonData->fieldObjects[index];
        const bool shown = (o.v[atelword::kVisible] & kSnapShownBit) != 0 || o.v[atelword::kOnScreenMark] != 0;
        const int runClass = o.v[atelword::kRunClass];
        if (!shown || (runClass != kSnapRunClassMonster && runClass != kSnapRunClassMonsterMoving)) continue;
        const int x = o.v[atelword::kTileX];
        const int y = o.v[atelword::kTileY];
        // Both edges are exclusive: with the camera at column 10 and row 10, columns 11 to 24 and
        // rows 11 to 23 count as in view.
        if (x <= column || x >= column + kSnapViewColumns || y <= row || y >= row + kSnapViewRows) continue;
        if (inA < kSnapMonstersA) {
            play.battleMonstersA[inA++] = 2 * index;
        } else {
            play.battleMonstersB[inB++] = 2 * index;
        }
        ++found;
    }
    // Only the list that was being filled gets an end mark, and a full list has none, so a reader
    // must also stop at six entries. While A still has room, B is left untouched.
    if (inA < kSnapMonstersA) {
        play.battleMonstersA[inA] = kNoObject;
    } else if (inB < kSnapMonstersA) {
        play.battleMonstersB[inB] = kNoObject;
    }
}

// Needs a current camera tile, so takeCameraTiles has to run first. The offsets are whole tiles
// from the camera, the sub-tile values are pixels 0-15, and the screen values are pixels from the
// view's corner.
void fieldbattle::fillSnapshotPosition(const FieldContext& c, const AtelObject& o, int32_t& offsetX, int32_t& offsetY,
                                       int32_t& subX, int32_t& subY, int32_t& screenX, int32_t& screenY) {
    const FieldScrollData& s = *c.fieldScrollData;
    offsetX = o.v[atelword::kTileX] - c.playData->cameraColumn;
    offsetY = o.v[atelword::kTileY] - c.playData->cameraRow;
    subX = o.v[atelword::kScreenX] & kSnapSubTileMask;
    subY = o.v[atelword::kScreenY] & kSnapSubTileMask;
    // Sixteenths of a pixel become pixels, then the scroll is taken off. Tile 12 without a
    // fraction is pixel 192; with viewLeft 20 and no fine scroll that leaves 192 - 160 = 32, two
    // tiles from camera column 10.
    screenX = (o.v[atelword::kPosX] >> 4) - (s.fineX[0] & kSnapScreenFineMask) - kSnapPixelsPerColumn * s.viewLeft;
    screenY = (o.v[atelword::kPosY] >> 4) - (s.fineY[0] & kSnapScreenFineMask) - kSnapPixelsPerColumn * s.viewTop;
}

// Expects list A from collectBattleMonsters and rebuilds list B with another meaning. The used
// marks gathered from the party and monster passes decide at the end which sprites stay, so the
// sprite pass has to come last.
void fieldbattle::takeBattleSnapshot(FieldContext& c, bool deleteSprites) {
    using namespace battlefield;
    PlayData& play = *c.playData;
    SharedStateData& shared = *c.sharedStateData;
    Character** participants = c.gameWork->battleData.participantCharacters;
    fieldbattle::takeCameraTiles(c);

    // The map window: attribute grids B and C around the camera.
    {
        const TileAttributeGrid& gridB = c.commonData->attributeGrids[1];
        const TileAttributeGrid& gridC = c.commonData->attributeGrids[2];
        uint32_t n = 0;
        // Grid B's size bounds the reads of both grids. n advances once per cell visited, so where
        // the map's right edge cuts a row short the next row follows directly, without padding.
        for (int r = 0; r < kMapWindowSide && play.cameraRow + r < gridB.height(); ++r) {
            for (int column = 0; column < kMapWindowSide && play.cameraColumn + column < gridB.width(); ++column) {
                const uint8_t* b = gridB.chipAt(play.cameraColumn + column, play.cameraRow + r);
                const uint8_t* cc = gridC.chipAt(play.cameraColumn + column, play.cameraRow + r);
                c.image->write8(kMapWindowB + n, b != nullptr ? *b : 0);
                c.image->write8(kMapWindowC + n, cc != nullptr ? *cc : 0);
                ++n;
            }
        }
    }

    // The party records.
    bool used[FieldContext::kObjectSlots] = {};
    for (int k = 0; k < kSnapPartySlots; ++k) {
        const int operand = play.partyObjects[k];
        if (!snapIsObject(operand)) {
            // An absent member only loses its participant slot; its party record keeps the old
            // contents, so readers must check partyObjects before using the record.
            participants[k] = nullptr;
            continue;
        }
        const AtelObject& o = c.commonData->fieldObjects[snapIndex(operand)];
        SnapshotPartyRecord& r = shared.partyRecords[k];
        fieldbattle::fillSnapshotPosition(c, o, r.offsetX, r.offsetY, r.subTileX, r.subTileY, r.screenX, r.screenY);
        r.cel = o.v[mw::kCelShown];
        // The participant slot borrows the field's sprite and does not own it; finishBattle clears
        // these slots again.
        participants[k] = c.npcCharacters[snapIndex(operand)];
        used[snapIndex(operand)] = true;
    }

    // The monster records. A slot the battle does not fill keeps no sprite
    // of an earlier fight.
    for (SnapshotMonsterRecord& r : shared.monsterRecords) r.monsterId = SnapshotMonsterRecord::kNoMonster;
    // Drops the overflow that collectBattleMonsters left here. From now on the index into B is a
    // battle record and the value is the object's operand, and replaceObjectsAfterBattle depends
    // on that meaning.
    for (int32_t& b : play.battleMonstersB) b = kSnapEmptyB;
    for (int k = 0; k < kSnapMonstersB; ++k) participants[kSnapFirstMonsterSlot + k] = nullptr;
    for (int a = 0; a < kSnapMonstersA; ++a) {
        const int operand = play.battleMonstersA[a];
        if (!snapIsObject(operand)) break;
        const int index = snapIndex(operand);
        const AtelObject& o = c.commonData->fieldObjects[index];
        // Marked before the record code is checked, so a listed monster without a record still
        // keeps its sprite. If two monsters share a record, the later one takes it over and both
        // sprites stay.
        used[index] = true;
        const int k = snapRecordIndex(o.v[atelword::kRecordCode] & 0xFF);
        if (k < 0) continue;
        play.battleMonstersB[k] = operand;
        SnapshotMonsterRecord& r = shared.monsterRecords[k];
        fieldbattle::fillSnapshotPosition(c, o, r.offsetX, r.offsetY, r.subTileX, r.subTileY, r.screenX, r.screenY);
        const int animRate = o.v[mw::kAnimRate];
        r.cel = (animRate & kSnapCelKindMask) >= kSnapCelKindNoCel ? 0 : o.v[mw::kCelShown];
        r.monsterId = o.v[atelword::kCharaNumber];
        // Example: a script-shown monster of run class 6 with animation rate 5 gets 0x80 | 0x40 |
        // 1 = 0xC1. Its cel above is 0, since 5 is not below 3. After a battle without defeat,
        // flags of 0 mean that the object is switched off.
        r.flags = (o.v[atelword::kVisible] & kSnapShownBit) |
                  (o.v[atelword::kRunClass] == kSnapRunClassMonsterMoving ? kSnapRecordInBattle : 0) |
                  (animRate & kSnapAnimKindMask);
        r.inFight = 0;
        r.direction = o.v[atelword::kDirection];
        // The last shown monster that got a record stays the interpreter's current operand.
        if ((o.v[atelword::kVisible] & kSnapShownBit) != 0) c.atel().currentOperand = operand;
        participants[kSnapFirstMonsterSlot + k] = c.npcCharacters[index];
    }
    for (int k = 0; k < kSnapMonstersB; ++k) {
        const int operand = play.battleMonstersB[k];
        if (!snapIsObject(operand)) continue;
        // Set from the finished B table, so a record counts as fighting only if an object is bound
        // to it.
        shared.monsterRecords[k].inFight = 1;
        // The battle gives a fighter its own sprite palette: a sprite that the
        // script moved to another palette row than the one it is bound to
        // lets go of that binding.
        Character* sprite = c.npcCharacters[snapIndex(operand)];
        if (sprite != nullptr && sprite->visible &&
            sprite->paletteSlot != snapPaletteRow(c.commonData->fieldObjects[snapIndex(operand)])) {
            sprite->paletteSlot = -1;
        }
    }

    // The battle parameter block.
    for (uint32_t i = 0; i < 3; ++i) {
        // The A switches lie two bytes apart and the B switches one, so party layer byte 2
        // combines A + 4 with B + 2.
        c.image->write8(kPartyLayerBytes + i,
                      c.image->read8(kSnapLayerSwitchesA + 2 * i) | c.image->read8(kSnapLayerSwitchesB + i));
    }
    c.image->write8(kParamByte59, 0);
    c.image->write8(kMainLayers, c.image->read8(fieldimage::kMapTableWordBD7));
    c.image->write8(kSubLayers, c.image->read8(kSnapMapLayerWordHigh));
    c.image->write8(kParamByte68, 0);
    c.image->write8(kParamByte69, 0);
    c.image->write8(kParamByte6A, kSnapParam6A);
    c.image->write8(kColourMathLayers, c.image->read8(fieldimage::kMapTableWordBDF));
    c.image->write8(kWindowHeight, static_cast<uint8_t>(play.windowHeight));
    c.image->write8(kParamByte6D, 0);
    c.image->write8(kParamByte6E, kSnapParam6E);
    c.image->write8(kParamByte6F, 0);
    // Each address starts a pair of 16-bit words, so four bytes are cleared from it.
    for (uint32_t at : {kParamWord5A, kParamWord5E, kParamWord70, kLayer1FineX}) {
        c.image->write16(at, 0);
        c.image->write16(at + 2, 0);
    }
    const FieldScrollData& s = *c.fieldScrollData;
    // The scroll and fine words start out equal. convertBattleScroll later rewrites only the fine
    // words, and only if layer 2 is detached.
    c.image->write16(kLayer2ScrollX, static_cast<uint16_t>(s.fineX[2]));
    c.image->write16(kLayer2FineX, static_cast<uint16_t>(s.fineX[2]));
    c.image->write16(kLayer2ScrollY, static_cast<uint16_t>(s.fineY[2]));
    c.image->write16(kLayer2FineY, static_cast<uint16_t>(s.fineY[2]));

    // The sprites of objects outside the fight.
    for (int index = 0; index < FieldContext::kObjectSlots; ++index) {
        Character*& chara = c.npcCharacters[index];
        if (chara == nullptr || used[index]) continue;
        // Hidden sprites come back through showAllNpcSprites when the battle finishes.
        if (!deleteSprites) {
            chara->visible = false;
            continue;
        }
        chara->unload();
        delete chara;
        // The slot must be emptied, because showAllNpcSprites and later snapshots follow any
        // pointer that is not null. No participant filled above can point at a deleted sprite, as
        // those slots are marked used.
        chara = nullptr;
    }
}

// Counterpart of restoreObjectState; the two must stay in step. After this the battle scrolls its
// own copies of the layer values, not the field's.
void fieldbattle::saveObjectState(FieldContext& c) {
    for (int i = 0; i < FieldContext::kObjectSlots; ++i) {
        const AtelObject& o = c.commonData->fieldObjects[i];
        for (const SnapObjectArray& a : kSnapObjectArrays) {
            c.image->write8(a.base + 2 * static_cast<uint32_t>(i), static_cast<uint8_t>(o.v[a.word]));
        }
    }
    // This overwrites the loaded script. startBattle therefore keeps the script's first byte and
    // writes it back, and afterBattle loads the script anew once the state is restored.
    for (uint32_t k = 0; k < kSnapStateBlockBytes; ++k) {
        c.image->write8(fieldimage::kLoadedScript + k, c.image->read8(kSnapStateBlock + k));
    }
    FieldScrollData& s = *c.fieldScrollData;
    s.battleLayerDetach = s.layerDetach;
    s.battleLayer1SpeedX = s.layer1SpeedX;
    s.battleLayer1SpeedY = s.layer1SpeedY;
    s.battleLayer2SpeedX = s.layer2SpeedX;
    s.battleLayer2SpeedY = s.layer2SpeedY;
    // Entries 2 to 5 hold x and y of layer 1, then x and y of layer 2, the order in which
    // convertBattleScroll uses the copies. The first two entries are not saved.
    for (int k = 0; k < 4; ++k) s.battleSubPixel[k] = s.subPixel[2 + k];
    for (int layer = 0; layer < 3; ++layer) {
        s.battleFineX[layer] = s.fineX[layer];
        s.battleFineY[layer] = s.fineY[layer];
    }
}

void fieldbattle::restoreObjectState(FieldContext& c) {
    // The save wrote the arrays before copying the block, so the block returns first and the
    // arrays are read after it.
    for (uint32_t k = 0; k < kSnapStateBlockBytes; ++k) {
        c.image->write8(kSnapStateBlock + k, c.image->read8(fieldimage::kLoadedScript + k));
    }
    for (int i = 0; i < FieldContext::kObjectSlots; ++i) {
        AtelObject& o = c.commonData->fieldObjects[i];
        for (const SnapObjectArray& a : kSnapObjectArrays)
            o.v[a.word] = c.image->read8(a.base + 2 * static_cast<uint32_t>(i));
    }
    FieldScrollData& s = *c.fieldScrollData;
    // The battle copies are taken back as they stand now, including the step made by
    // convertBattleScroll, so the layers go on from there instead of jumping back.
    s.layerDetach = s.battleLayerDetach;
    s.layer1SpeedX = s.battleLayer1SpeedX;
    s.layer1SpeedY = s.battleLayer1SpeedY;
    s.layer2SpeedX = s.battleLayer2SpeedX;
    s.layer2SpeedY = s.battleLayer2SpeedY;
    for (int k = 0; k < 4; ++k) s.subPixel[2 + k] = s.battleSubPixel[k];
    for (int layer = 0; layer < 3; ++layer) {
        s.fineX[layer] = s.battleFineX[layer];
        s.fineY[layer] = s.battleFineY[layer];
    }
}

void fieldbattle::convertBattleScroll(FieldContext& c) {
    using namespace battlefield;
    FieldScrollData& s = *c.fieldScrollData;
    // The reference members let the loop change the battle copies directly, even though the table
    // itself is const.
    struct Axis {
        int layer;
        int32_t& speed;
        int32_t& remainder;
        int32_t& fine;
        uint32_t mirror;
        bool zeroSkips;
    };
    const Axis axes[] = {
        {1, s.battleLayer1SpeedX, s.battleSubPixel[0], s.battleFineX[1], kLayer1FineX, true},
        {1, s.battleLayer1SpeedY, s.battleSubPixel[1], s.battleFineY[1], kLayer1FineY, false},
        {2, s.battleLayer2SpeedX, s.battleSubPixel[2], s.battleFineX[2], kLayer2FineX, false},
        {2, s.battleLayer2SpeedY, s.battleSubPixel[3], s.battleFineY[2], kLayer2FineY, false},
    };
    for (const Axis& axis : axes) {
        // Bit 1 stands for layer 1 and bit 2 for layer 2; an attached layer keeps its values and
        // its mirror word.
        if ((s.battleLayerDetach & (1 << axis.layer)) == 0) continue;
        // The sum is a signed byte in sixteenths of a pixel, so one step moves a layer by -8 to +7
        // whole pixels. Remainder 5 and speed 28 give 33: two pixels on, remainder 1.
        const int r = (axis.remainder + axis.speed) & 0xFF;
        // Only layer 1's x leaves its mirror word alone on a zero step; the other axes write
        // theirs even when nothing moved.
        if (r == 0 && axis.zeroSkips) {
            axis.remainder = 0;
            continue;
        }
        const bool negative = (r & 0x80) != 0;
        if (negative) {
            // The magnitude is shifted, not the signed value, so whole pixels round toward zero. A
            // step of -24 is 0xE8: 256 - 232 = 24 moves one pixel back, and the remainder becomes
            // 0xF8, or -8. The mask wraps 0 - 1 to 65535.
            axis.fine = (axis.fine - ((256 - r) >> 4)) & 0xFFFF;
        } else {
            axis.fine = (axis.fine + (r >> 4)) & 0xFFFF;
        }
        // The remainder keeps its fraction, as a signed byte.
        if ((r & 0x0F) == 0) {
            axis.remainder = 0;
        } else {
            axis.remainder = negative ? static_cast<int8_t>((r & 0x0F) | 0xF0) : (r & 0x0F);
        }
        c.image->write16(axis.mirror, static_cast<uint16_t>(axis.fine));
    }
}

// Inverse of fillSnapshotPosition for the tile and sub-tile values; the record's screen values are
// not used. The camera tile must be current, and tiles wrap at 256.
void fieldbattle::placeFromRecord(FieldContext& c, AtelObject& o, int32_t offsetX, int32_t offsetY, int32_t subX,
                                  int32_t subY, int32_t cel, int operand) {
    const int tileX = (c.playData->cameraColumn + offsetX) & 0xFF;
    const int tileY = (c.playData->cameraRow + offsetY) & 0xFF;
    o.v[atelword::kTileX] = tileX;
    o.v[atelword::kTileY] = tileY;
    o.v[atelword::kXFraction] = (subX << kSnapFractionShift) & 0xFF;
    o.v[atelword::kYFraction] = (subY << kSnapFractionShift) & 0xFF;
    o.v[atelword::kPosX] = (tileX << kSnapTileShift) | o.v[atelword::kXFraction];
    o.v[atelword::kPosY] = (tileY << kSnapTileShift) | o.v[atelword::kYFraction];
    o.v[mw::kCelShown] = cel;
    o.v[atelword::kFrameDelay] = 0;
    // The screen position follows from the new position (with the camera on
    // a tile boundary it is offset * 16 + sub-tile).
    objectmotion::placeOnScreen(c, operand);
}

// Puts the fighters where their records say, in the order monsters, party, depth list. Monsters
// are found through list B as takeBattleSnapshot left it or as the battle changed it.
void fieldbattle::replaceObjectsAfterBattle(FieldContext& c, bool defeat) {
    PlayData& play = *c.playData;
    const SharedStateData& shared = *c.sharedStateData;
    fieldbattle::takeCameraTiles(c);
    for (int k = 0; k < kSnapMonstersB; ++k) {
        const int operand = play.battleMonstersB[k];
        if (!snapIsObject(operand)) continue;
        AtelObject& o = c.commonData->fieldObjects[snapIndex(operand)];
        const SnapshotMonsterRecord& r = shared.monsterRecords[k];
        // After a defeat a monster is gone when the low 16 bits of its unit id are 0xFFFF; record
        // 0 looks at participant slot 3. Otherwise its record flags decide.
        bool disable = defeat ? (c.gameWork->battleData.state.at(BattleState::kUnitIds + kSnapFirstMonsterSlot + k) &
                                 kSnapNoUnit) == kSnapNoUnit
                              : r.flags == 0;
        if (disable) {
            o.v[atelword::kRunInterval] |= atelword::kDisabledBit;
            o.v[atelword::kVisible] = 0;
            continue;
        }
        fieldbattle::placeFromRecord(c, o, r.offsetX, r.offsetY, r.subTileX, r.subTileY, r.cel, operand);
        // On this map the surviving monsters are placed but switched off all the same.
        if (play.mapId == kSnapMapDisablesMonsters) o.v[atelword::kRunInterval] |= atelword::kDisabledBit;
    }
    for (int k = 0; k < kSnapPartySlots; ++k) {
        const int operand = play.partyObjects[k];
        if (!snapIsObject(operand)) continue;
        const SnapshotPartyRecord& r = shared.partyRecords[k];
        AtelObject& o = c.commonData->fieldObjects[snapIndex(operand)];
        fieldbattle::placeFromRecord(c, o, r.offsetX, r.offsetY, r.subTileX, r.subTileY, r.cel, operand);
        // This is a lost battle that the set-up lets the story continue from: the party members
        // hold the cel the battle left them in instead of animating.
        if (!defeat && play.vars[kSnapResultInt] == kSnapResultLost) {
            o.v[mw::kAnimMode] = kSnapAnimModeFixed;
            o.v[mw::kFixedCel] = o.v[mw::kCelShown];
        }
    }
    // Built after the moves so that it sees the final positions; afterBattle has cleared the old
    // links on both paths before coming here.
    objectmotion::buildDepthList(c);
}

// Also serves a loss that the battle set-up allows to continue; placeObjectsAfterDefeat is for the
// loss that ends in the game over.
void fieldbattle::placeObjectsAfterBattle(FieldContext& c) { fieldbattle::replaceObjectsAfterBattle(c, false); }
void fieldbattle::placeObjectsAfterDefeat(FieldContext& c) { fieldbattle::replaceObjectsAfterBattle(c, true); }
