// Direction and velocity helpers of the movement opcodes: the direction
// code between two points from the arctangent table, velocities from a
// direction code and the object's speed through the sine table, and the
// direction move that looks at the destination chip first.
#include <cstdlib>

#include "core/runtime/WordMath.h"
#include "core/state/CommonData.h"
#include "core/state/FieldScrollData.h"
#include "core/state/PlayData.h"
#include "field/context/FieldContext.h"
#include "field/objects/FieldObjectPriority.h"
#include "field/script/AtelMotionWords.h"
#include "field/script/AtelObjectFields.h"
#include "field/objects/FieldObjectMotion.h"

namespace mw = atelmotion;

namespace {

constexpr int kDiQuarterTurn = 64;     // direction codes: 0 right, 64 down, 128 left, 192 up
constexpr int kDiHalfTurn = 128;
constexpr int kDiThreeQuarters = 192;
constexpr int kDiTableSide = 32;       // the arctangent table is 32 x 32
constexpr int kDiFiveBits = 31;
constexpr int kDiBit6 = 0x40;
constexpr int kDiBit5 = 0x20;
constexpr int kDiByteMask = 0xFF;
constexpr int kDiWordMask = 0xFFFF;
constexpr int kDiClosedToMovers = 0x80;  // attribute C bit 7: closed to objects that move by direction
constexpr int kDiEmptyAttribute = 0x80;  // attribute B and C when the map has no grid

int diSine(const CommonData& common, int direction) {
    return signed8(common.sinTable256[direction & kDiByteMask]);
}

// A velocity component kept as a byte, its sign and its 16-bit form.
void diStoreByteVelocity(AtelObject& o, int step, int sign, int wide, int value) {
    o.v[step] = value & kDiByteMask;
    o.v[sign] = (value & 0x80) != 0 ? -1 : 0;
    o.v[wide] = signed8(static_cast<uint32_t>(value)) & kDiWordMask;
}

void diClearVelocities(AtelObject& o) {
    o.v[mw::kStepX] = o.v[mw::kVelocityX] = o.v[mw::kStepY] = o.v[mw::kVelocityY] = 0;
    o.v[mw::kStepXSign] = o.v[mw::kStepYSign] = 0;
}

struct DiVelocity {
    int x;
    int y;
};

// speed x sine / 256, rounded toward zero.
DiVelocity diVelocityOf(const CommonData& common, int speed, int direction) {
    return {speed * diSine(common, direction + kDiQuarterTurn) / 256, speed * diSine(common, direction) / 256};
}

struct DiChip {
    int b;
    int c;
};

DiChip diDestinationChip(const CommonData& common, const AtelObject& o, DiVelocity v) {
    const TileAttributeGrid& gridB = common.attributeGrids[1];
    const TileAttributeGrid& gridC = common.attributeGrids[2];
    if (gridC.width() <= 0 || gridC.height() <= 0) return {kDiEmptyAttribute, kDiEmptyAttribute};
    const int column = (((o.v[atelword::kPosX] + v.x) & kDiWordMask) >> 8) % gridC.width();
    const int row = (((o.v[atelword::kPosY] + v.y) & kDiWordMask) >> 8) % gridC.height();
    const uint8_t* b = gridB.chipAt(column, row);
    const uint8_t* c = gridC.chipAt(column, row);
    return {b != nullptr ? *b : kDiEmptyAttribute, c != nullptr ? *c : kDiEmptyAttribute};
}

// The components in the forms setVelocityFromDirection gives them, which
// the motion step reads: a byte, its sign and the 16-bit value.
void diTakeVelocity(AtelObject& o, DiVelocity v) {
    diStoreByteVelocity(o, mw::kStepX, mw::kStepXSign, mw::kVelocityX, v.x);
    diStoreByteVelocity(o, mw::kStepY, mw::kStepYSign, mw::kVelocityY, v.y);
}

}  // namespace

int objectmotion::directionTo(FieldContext& c, int x0, int y0, int x1, int y1) {
    const int dx = x1 - x0;
    const int dy = y1 - y0;
    int base = 0;
    int u = dx;
    int v = dy;
    if (dx < 0 && dy >= 0) {
        base = kDiQuarterTurn;
        u = dy;
        v = -dx;
    } else if (dx < 0) {
        base = kDiHalfTurn;
        u = -dx;
        v = -dy;
    } else if (dy < 0) {
        base = kDiThreeQuarters;
        u = -dy;
        v = dx;
    }
    int shift = 0;
    if (((u | v) & kDiBit6) != 0) {
        shift = 2;
    } else if (((u | v) & kDiBit5) != 0) {
        shift = 1;
    }
    const int i = (u >> shift) & kDiFiveBits;
    const int j = (v >> shift) & kDiFiveBits;
    const int code = (base + c.commonData->arcTangentTable[kDiTableSide * j + i]) & kDiByteMask;
    PlayData& play = *c.playData;
    play.moveDirection = code;
    play.directionWork[0] = i;
    play.directionWork[1] = u;
    play.directionWork[2] = v;
    return code;
}

void objectmotion::setVelocityFromDirection(FieldContext& c, int operand) {
    AtelObject& o = c.commonData->fieldObjects[(operand >> 1) & (FieldContext::kObjectSlots - 1)];
    const int d = c.playData->moveDirection & kDiByteMask;
    const int speed = o.v[atelword::kMoveSpeed] & kDiByteMask;
    diClearVelocities(o);
    // Unsigned 8 x 8 products; the high byte is the component.
    int y = (speed * std::abs(diSine(*c.commonData, d))) >> 8;
    if (d >= kDiHalfTurn) y = -y;
    int x = (speed * std::abs(diSine(*c.commonData, d + kDiQuarterTurn))) >> 8;
    if (d >= kDiQuarterTurn && d < kDiThreeQuarters) x = -x;
    diStoreByteVelocity(o, mw::kStepY, mw::kStepYSign, mw::kVelocityY, y);
    diStoreByteVelocity(o, mw::kStepX, mw::kStepXSign, mw::kVelocityX, x);
}

void objectmotion::moveByDirection(FieldContext& c, int operand) {
    AtelObject& o = c.commonData->fieldObjects[(operand >> 1) & (FieldContext::kObjectSlots - 1)];
    const CommonData& common = *c.commonData;
    PlayData& play = *c.playData;
    diClearVelocities(o);
    const int speed = o.v[atelword::kMoveSpeed];
    DiVelocity v = diVelocityOf(common, speed, play.moveDirection);
    if (v.x == 0 && v.y == 0) return;
    DiChip chip = diDestinationChip(common, o, v);
    if ((o.v[atelword::kUserByteA] & 1) == 0 || (chip.c & kDiClosedToMovers) == 0) {
        computeObjectPriority(o, chip.c, chip.b);
        diTakeVelocity(o, v);
        return;
    }
    // Closed to objects that move by direction: one new random direction.
    play.fieldRandomIndex = (play.fieldRandomIndex + 1) & kDiByteMask;
    play.moveDirection = common.randomTable[play.fieldRandomIndex];
    v = diVelocityOf(common, speed, play.moveDirection);
    if (v.x == 0 && v.y == 0) return;
    chip = diDestinationChip(common, o, v);
    if ((chip.c & kDiClosedToMovers) != 0) return;
    computeObjectPriority(o, chip.c, chip.b);
    diTakeVelocity(o, v);
}
