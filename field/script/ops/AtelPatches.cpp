/*
 * Two hooks run around a script opcode and act only where script number, opcode and position all
 * match. The one before it stores a pixel shift on the current object, raises a walk's target
 * column in the loaded script, or does the opcode's work itself. The one after it moves objects
 * further right, or takes the shift off again once a walk has arrived. The object's shift word
 * links the two calls: a walk's end undoes what its placement stored there.
 */
#include "field/script/ops/AtelPatches.h"

#include <algorithm>
#include <initializer_list>

#include "core/runtime/MemoryImage.h"
#include "core/state/CommonData.h"
#include "core/state/PlayData.h"
#include "field/context/FieldContext.h"
#include "field/script/AtelInterpreter.h"
#include "field/script/AtelObjectFields.h"
#include "field/script/AtelScript.h"
#include "field/script/ops/AtelMovementOps.h"
#include "shell/DesignResolution.h"

namespace {

// Opcodes the corrections touch.
constexpr int kOpPlaceOnTile = 0x8B;
constexpr int kOpPlaceAt = 0x8D;
constexpr int kOpShow = 0x90;
constexpr int kOpHide = 0x91;
constexpr int kOpWalkToTile = 0x96;
constexpr int kOpWalkInSteps = 0xA0;

// The wide shift: margins beyond this many points start to show more map.
constexpr int kWideMarginStart = 64;
constexpr int kWideStep = 16;
constexpr int kWideMax = 64;
constexpr int kPixelsPerTile = 16;
constexpr int32_t kTileCentre = 128;  // the x fraction of an object standing mid-tile
constexpr int kFixedShift = 64;       // the shift one map's placements take whatever the width

// Scripts with corrections.
constexpr int kScriptFirst = 0;
constexpr int kScriptWalkInstead = 34;
constexpr int kScriptFixedPlacement = 182;
constexpr int kScriptReturnRoute = 333;
constexpr int kReturnRouteFromMap = 113;
constexpr int kScriptStepWalkA = 345;
constexpr int kScriptStepWalkB = 346;
constexpr int kScriptFixedShift = 413;
constexpr int kScriptReservedObjects = 466;
constexpr int kScriptShiftedWalks = 557;
constexpr int kScriptShiftAndStep = 585;

// Script 34 walks its object out at the left edge before hiding it.
constexpr int kWalkOutX = 0;
constexpr int kWalkOutY = 4;

// The fixed placement of script 182: position words (tile 24, 55) and facing.
constexpr int32_t kFixedPlacementPosX = 0x1828;
constexpr int32_t kFixedPlacementPosY = 0x37B7;
constexpr int kFixedPlacementFacing = 2;

bool isAt(int position, std::initializer_list<int> positions) {
    return std::find(positions.begin(), positions.end(), position) != positions.end();
}

int wideShiftNow() { return atelWideShift(contentOffsetX); }

// Puts the object in the middle of a column and keeps the three x fields in step: tile 33 gives
// fraction 128 and position 33 * 256 + 128 = 8576. The mask wraps the column to one byte, so a
// negative result comes round from 255.
void setX(AtelObject& o, int32_t tileX) {
    o.v[atelword::kTileX] = tileX & 0xFF;
    o.v[atelword::kXFraction] = kTileCentre;
    o.v[atelword::kPosX] = (tileX & 0xFF) * 256 + kTileCentre;
}

void applyShift(AtelObject& o, int shift) { o.v[atelword::kWideShift] = shift; }

// Moves the object back by its own stored shift, so the window width at this moment does not
// matter: at tile 35 with shift 32 it returns to tile 33. The shift must be read before it is
// zeroed; a second call only recentres the object.
void clearShift(AtelObject& o) {
    setX(o, o.v[atelword::kTileX] - o.v[atelword::kWideShift] / kPixelsPerTile);
    o.v[atelword::kWideShift] = 0;
}

void moveRightByShift(AtelObject& o, int times) {
    setX(o, o.v[atelword::kTileX] + times * (o.v[atelword::kWideShift] / kPixelsPerTile));
}

// Rewrites the x operand (the first operand byte) of the opcode in the loaded script.
void addToX(AtelInterpreter& in, int from, int add) {
    const uint32_t at = atelscript::address(static_cast<uint32_t>(in.position) + 1);
    // The byte changes only while it still holds the original column. A walk that takes several
    // turns passes here each time, and without this test its target would move further right on
    // every turn.
    if (in.context.image->read8(at) == static_cast<uint32_t>(from)) {
        in.context.image->write8(at, static_cast<uint32_t>(from + add));
    }
}

// Compares the scripted move's position with its target in the play data, which belong to the
// field's current scripted move and not to a given object.
bool arrived(const PlayData& play) {
    return play.scriptedMoveX == play.scriptedTargetX && play.scriptedMoveY == play.scriptedTargetY;
}

// A walk to (x, y) as opcode 0x96 makes it: true once there.
bool walkTo(AtelInterpreter& in, int x, int y) {
    constexpr int kIntervalMask = 0x7F;
    return atelStepToward(in, x, y, in.current().v[atelword::kRunInterval] & kIntervalMask,
                          kAtelStepTurn | kAtelStepIdleAtEnd);
}

// A skipped one-byte opcode that ends the turn.
bool skipAndYield(AtelInterpreter& in) {
    in.advanceAndYield(1);
    return true;
}

}  // namespace

int atelWideShift(float leftMargin) {
    // The cast drops the fraction, so the shift starts a whole point past the margin: 64.5 still
    // gives 0, 65 gives 16, 80 gives 32, and from 112 on the result stays at 64.
    const int n = static_cast<int>(leftMargin - kWideMarginStart);
    if (n <= 0) return 0;
    return std::min(n / kWideStep * kWideStep + kWideStep, kWideMax);
}

bool atelPatchBefore(AtelInterpreter& in) {
    FieldContext& field = in.context;
    const int p = in.position;
    const int op = in.opcode;
    AtelObject& o = in.current();
    const int w = wideShiftNow();
    switch (field.scriptNumber) {
    case kScriptFirst:
        if (op == kOpPlaceOnTile && isAt(p, {5405, 5481})) applyShift(o, w);
        if (op == kOpWalkToTile && isAt(p, {5412, 5488})) addToX(in, 29, w / kPixelsPerTile);
        return false;
    case kScriptWalkInstead:
        // The placement becomes a walk to the same tile. The opcode is met again each turn until
        // the walk arrives, and only then are its three bytes passed.
        if (op == kOpPlaceOnTile && p == 762) {
            if (walkTo(in, in.operandByte(1), in.operandByte(2))) {
                in.advance(3);
            } else {
                in.stayAndYield();
            }
            return true;
        }
        // Once the object stands at the exit tile the test fails, false is returned and the hide
        // opcode itself runs.
        if (op == kOpHide && p == 775 && !walkTo(in, kWalkOutX, kWalkOutY)) {
            in.stayAndYield();
            return true;
        }
        return false;
    case kScriptFixedPlacement:
        if (op != kOpPlaceOnTile || p != 760) return false;
        // Word, tile and fraction must agree: 0x1828 splits into tile 24 and fraction 40, 0x37B7
        // into tile 55 and fraction 183.
        o.v[atelword::kPosX] = kFixedPlacementPosX;
        o.v[atelword::kTileX] = kFixedPlacementPosX >> 8;
        o.v[atelword::kXFraction] = kFixedPlacementPosX & 0xFF;
        o.v[atelword::kPosY] = kFixedPlacementPosY;
        o.v[atelword::kTileY] = kFixedPlacementPosY >> 8;
        o.v[atelword::kYFraction] = kFixedPlacementPosY & 0xFF;
        atelRefreshPriorities(in, o);
        o.v[atelword::kDirection] = kFixedPlacementFacing;
        o.v[atelword::kMoveActive] = 1;
        o.v[atelword::kMoveCount] = 0;
        in.advance(3);
        return true;
    case kScriptReturnRoute:
        // The skips below apply only on arrival from that one map; from elsewhere the sequence
        // runs as written.
        if (field.playData->returnMapId != kReturnRouteFromMap) return false;
        if ((op == kOpHide && isAt(p, {1147, 1225})) || (op == kOpShow && p == 1220)) return skipAndYield(in);
        if ((op == kOpPlaceOnTile && p == 1217) || (op == kOpWalkToTile && p == 1222)) {
            in.advance(3);
            return true;
        }
        return false;
    case kScriptStepWalkA:
        if (op == kOpPlaceAt && p == 1745) applyShift(o, w);
        if (op == kOpWalkInSteps && p == 1828) addToX(in, 41, w / kPixelsPerTile);
        return false;
    case kScriptStepWalkB:
        if (op == kOpPlaceAt && p == 697) applyShift(o, w);
        if (op == kOpWalkInSteps && p == 782) addToX(in, 53, w / kPixelsPerTile);
        return false;
    case kScriptFixedShift:
        if (op == kOpPlaceOnTile) {
            if (isAt(p, {643, 654, 668, 679, 693, 704, 718, 729, 743, 754, 768, 779, 793, 804, 818, 829, 843, 860, 877,
                         894, 911, 928})) {
                applyShift(o, kFixedShift);
            } else {
                // Placements not listed above drop the shift before they run, so an object does
                // not carry it into an ordinary placement.
                clearShift(o);
            }
        }
        if (op == kOpWalkToTile && isAt(p, {651, 676, 701, 726, 751, 776, 801, 826, 851, 857, 885, 891, 919, 922, 925})) {
            // Column 64 becomes 72, eight tiles, which is twice the fixed shift of 64 pixels.
            addToX(in, 64, 8);
        }
        return false;
    case kScriptReservedObjects:
        if (op != kOpShow || !isAt(p, {2682, 2845, 2995})) return false;
        // Instead of being shown now, the object is noted in the first free slot, -1 marking a
        // free one. With no slot free nothing is noted, but the opcode is still skipped.
        for (int& slot : field.postBattleObjects) {
            if (slot == -1) {
                slot = in.currentOperand >> 1;
                break;
            }
        }
        return skipAndYield(in);
    case kScriptShiftedWalks: {
        if (op == kOpPlaceOnTile && isAt(p, {851, 920, 943, 966})) applyShift(o, w);
        // Read after the placement line, and from the object, so a walk uses the shift its
        // placement stored even if the window has changed since.
        const int shiftTiles = o.v[atelword::kWideShift] / kPixelsPerTile;
        if (op == kOpWalkToTile) {
            const struct {
                int position;
                int x;
            } rows[] = {{865, 33}, {934, 14}, {957, 12}, {980, 23}};
            for (const auto& row : rows) {
                if (p == row.position) addToX(in, row.x, shiftTiles);
            }
        }
        return false;
    }
    case kScriptShiftAndStep:
        if (op == kOpPlaceOnTile && isAt(p, {1735, 3428})) applyShift(o, w);
        if (op == kOpWalkToTile && isAt(p, {1740, 3435})) addToX(in, 50, o.v[atelword::kWideShift] / kPixelsPerTile);
        return false;
    default: return false;
    }
}

void atelPatchAfter(AtelInterpreter& in) {
    FieldContext& field = in.context;
    const int p = in.position;
    const int op = in.opcode;
    AtelObject& o = in.current();
    // Taken after the opcode has had its turn, so it already counts this turn's step.
    const bool done = arrived(*field.playData);
    switch (field.scriptNumber) {
    case kScriptFirst:
        if (op == kOpWalkToTile && isAt(p, {5412, 5488}) && done) clearShift(o);
        return;
    case kScriptShiftedWalks:
        if (op == kOpWalkToTile && isAt(p, {865, 934, 957, 980}) && done) clearShift(o);
        // Runs after the placement has set the column, which would otherwise overwrite the move.
        // With shift 32 the object starts four tiles further right.
        if (op == kOpPlaceOnTile && p == 966) moveRightByShift(o, 2);
        return;
    case kScriptShiftAndStep: {
        const int w = wideShiftNow();
        if (op == kOpWalkToTile && isAt(p, {1740, 1757, 3435, 3453}) && done) clearShift(o);
        // The reverse of clearShift: the shift is stored and the same number of tiles added, two
        // for 32 pixels. The walk three bytes further on takes it off at its end.
        if (op == kOpWalkToTile && isAt(p, {1754, 3450}) && done && w > 0) {
            applyShift(o, w);
            setX(o, o.v[atelword::kTileX] + w / kPixelsPerTile);
        }
        return;
    }
    case kScriptStepWalkA:
        if (op == kOpWalkInSteps && p == 1828 && done) {
            // A tile is 256 units and 16 pixels, so a pixel is 16 units: shift 32 takes off 512,
            // two tiles. Unlike clearShift this keeps the fraction within the tile.
            const int32_t posX = o.v[atelword::kPosX] - kPixelsPerTile * o.v[atelword::kWideShift];
            o.v[atelword::kPosX] = posX & 0xFFFF;
            o.v[atelword::kTileX] = (posX >> 8) & 0xFF;
            o.v[atelword::kXFraction] = posX & 0xFF;
            o.v[atelword::kWideShift] = 0;
        }
        if (op == kOpPlaceAt && p == 1745) moveRightByShift(o, 2);
        return;
    default: return;
    }
}
