// Native routines of the event script's long call (table C) that move the
// current object by random or accelerating amounts: a random row of a shape
// table, a random point near the view, a random jitter, the fall, and the
// layer-3 drift of the cloud scenes.
#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "core/runtime/WordMath.h"
#include "core/state/GameWork.h"
#include "world/WorldImageAddresses.h"
#include "world/WorldImpl.h"
#include "world/WorldMath.h"
#include "world/objects/WorldObject.h"
#include "world/script/WorldEventNatives.h"

namespace {

using namespace worldobj;
using namespace worldimage;

// The console multiplier's factor and product registers.
constexpr uint32_t kNmMulFactorA = 0x2202;
constexpr uint32_t kNmMulFactorB = 0x2203;
constexpr uint32_t kNmMulProduct = 0x2216;
constexpr uint32_t kNmRoundBit = 0x80;
// Random rows start at screen line 136; the shape table holds a pair of
// columns (left, right) per line from line 8.
constexpr uint32_t kNmFirstRowY = 136;
constexpr uint32_t kNmTableFirstLine = 8;
constexpr uint32_t kNmRightColumnBit = 0x80;
// A shape table pointer into bank 0x7E names work memory from 0x2000 on,
// which the image keeps in bank 2.
constexpr uint32_t kNmWorkBank = 0x7E;
constexpr uint32_t kNmWorkBankImage = 0x02;
constexpr uint32_t kNmWorkBankShift = 0x2000;

using namespace worldeventnativemotionplaces;  // the places of this file, in core/map/

// scatterAroundMark: a 128 x 64 box from 64 pixels right of the camera
// cell and screen line 96.
constexpr uint32_t kNmCellPixels = 8;
constexpr uint32_t kNmBoxXMask = 0x7F;
constexpr uint32_t kNmBoxYMask = 0x3F;
constexpr uint32_t kNmBoxLeft = 64;
constexpr uint32_t kNmBoxTop = 96;
// jitterRandom: a random angle (256 steps a turn) and length 0..63.
constexpr uint32_t kNmJitterLengthMask = 0x3F;
constexpr int kNmQuarterTurn = 64;
// driftLayer3: the third layer's scroll, the leader's pending move, and
// the drift's acceleration per step (16.16).
constexpr uint32_t kNmDriftAccelX = 0x0DDB;
constexpr uint32_t kNmDriftAccelY = 0x0800;
// The fall's acceleration (fraction, whole) and addToWord22's word.
constexpr uint32_t kNmFallFraction = kTileAttr;
constexpr uint32_t kNmFallWhole = kMemberIndex;

// Two bytes of the random table at the stream index (the second first
// when asked), the index moved on by two.
void nmTwoRandomBytes(WorldImpl& w, uint32_t& first, uint32_t& second) {
    const uint32_t index = w.rd8(kRandomIndex);
    const uint8_t* table = gameWork != nullptr ? gameWork->commonData.randomTable : nullptr;
    first = table != nullptr ? table[index] : 0;
    second = table != nullptr ? table[(index + 1) & 0xFF] : 0;
    w.wr8(kRandomIndex, (index + 2) & 0xFF);
}

// |value| x m through the multiplier, its high byte, with value's sign.
int nmScaled(WorldImpl& w, int value, uint32_t m) {
    const uint32_t magnitude = static_cast<uint32_t>(value < 0 ? -value : value);
    w.wr8(kNmMulFactorA, magnitude);
    w.wr8(kNmMulFactorB, m);
    const uint32_t product = (magnitude * m) & 0xFFFF;
    w.wr16(kNmMulProduct, product);
    const int high = static_cast<int>(product >> 8);
    return value < 0 ? -high : high;
}

}  // namespace

void worldnative::add32(WorldImpl& w, uint32_t fraction, uint32_t whole, uint32_t addFraction, uint32_t addWhole) {
    const uint32_t low = w.rd16(fraction) + addFraction;
    w.wr16(fraction, low & 0xFFFF);
    w.wr16(whole, (w.rd16(whole) + addWhole + (low >> 16)) & 0xFFFF);
}

void worldnative::placeOnRandomRow(WorldImpl& w) {
    uint32_t r2 = 0;
    uint32_t r1 = 0;
    nmTwoRandomBytes(w, r2, r1);
    const uint32_t rows = w.rd8(w.objectField(kTileAttr));
    w.wr8(kNmMulFactorA, r2);
    w.wr8(kNmMulFactorB, rows);
    const uint32_t product = r2 * rows;
    w.wr16(kNmMulProduct, product);
    uint32_t row = (product >> 8) + ((product & kNmRoundBit) != 0 ? 1 : 0);
    if (row >= rows) row = (row - 1) & 0xFFFF;
    const uint32_t y = (row + kNmFirstRowY) & 0xFFFF;
    w.wr16(w.objectField(kPosY), y);
    uint32_t address = w.rd16(kLayoutPointer);
    uint32_t bank = w.rd8(kLayoutPointer + 2);
    if (bank == kNmWorkBank) {
        address = (address - kNmWorkBankShift) & 0xFFFF;
        bank = kNmWorkBankImage;
    }
    const uint32_t line = ((y - kNmTableFirstLine) * 2) & 0xFFFF;
    const uint32_t column = (r1 & kNmRightColumnBit) != 0 ? 1 : 0;
    w.wr16(w.objectField(kPosX), w.rd8(Asm::bankBase(bank) + ((address + line + column) & 0xFFFF)));
}

void worldnative::scatterAroundMark(WorldImpl& w) {
    uint32_t a = 0;
    uint32_t b = 0;
    nmTwoRandomBytes(w, a, b);
    w.wr16(w.objectField(kPosX), (kNmCellPixels * w.rd16(kNmCameraCellX) + (a & kNmBoxXMask) + kNmBoxLeft) & 0xFFFF);
    w.wr16(w.objectField(kPosY), (b & kNmBoxYMask) + kNmBoxTop);
}

void worldnative::jitterRandom(WorldImpl& w) {
    uint32_t angle = 0;
    uint32_t length = 0;
    nmTwoRandomBytes(w, angle, length);
    length &= kNmJitterLengthMask;
    w.lengthReg() = static_cast<int32_t>((angle + kNmQuarterTurn) & 0xFF);
    worldmath::sin256(w);
    const int dx = signed16(static_cast<uint32_t>(w.lengthReg()));
    w.lengthReg() = static_cast<int32_t>(angle);
    worldmath::sin256(w);
    const int dy = signed16(static_cast<uint32_t>(w.lengthReg()));
    const int moveX = nmScaled(w, dx, length);
    const int moveY = nmScaled(w, dy, length);
    w.wr16(w.objectField(kPosX), (w.rd16(w.objectField(kPosX)) + static_cast<uint32_t>(moveX)) & 0xFFFF);
    w.wr16(w.objectField(kPosY), (w.rd16(w.objectField(kPosY)) + static_cast<uint32_t>(moveY)) & 0xFFFF);
}

void worldnative::applyFall(WorldImpl& w) {
    worldnative::add32(w, w.objectField(kVelYFraction), w.objectField(kVelY), w.rd16(w.objectField(kNmFallFraction)),
            w.rd16(w.objectField(kNmFallWhole)));
}

void worldnative::addToWord22(WorldImpl& w) {
    w.wr16(w.objectField(kTileAttr), (w.rd16(w.objectField(kTileAttr)) + w.rd16(kPointX)) & 0xFFFF);
}

void worldnative::driftLayer3(WorldImpl& w) {
    w.weatherVisible = 1;
    worldnative::add32(w, w.objectField(kPosXFraction), kNmLayer3ScrollX, w.rd16(w.objectField(kVelXFraction)),
            w.rd16(w.objectField(kVelX)));
    worldnative::add32(w, w.objectField(kPosYFraction), kNmLayer3ScrollY, w.rd16(w.objectField(kVelYFraction)),
            w.rd16(w.objectField(kVelY)));
    w.wr16(kNmLayer3ScrollX, (w.rd16(kNmLayer3ScrollX) + w.rd16(kNmLeaderMoveX)) & 0xFFFF);
    w.wr16(kNmLayer3ScrollY, (w.rd16(kNmLayer3ScrollY) + w.rd16(kNmLeaderMoveY)) & 0xFFFF);
    w.wr16(kNmLeaderMoveX, 0);
    w.wr16(kNmLeaderMoveY, 0);
    worldnative::add32(w, w.objectField(kVelXFraction), w.objectField(kVelX), kNmDriftAccelX, 0);
    worldnative::add32(w, w.objectField(kVelYFraction), w.objectField(kVelY), kNmDriftAccelY, 0);
}
