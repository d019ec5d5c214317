// The small routines the sequence ops, movement, targeting and the battle
// flow share: multiply and divide on fixed work places of the image, the
// console's divide registers, a scaled sine, the direction between two
// points, the battle view's shift at a map edge, a unit's pose and giving a
// reserved item back. Callers depend on the exact work places.
#include <algorithm>
#include <cstdint>

#include "battle/BattleImageAddresses.h"
#include "battle/BattleScratch.h"
#include "battle/SceneBattle.h"
#include "battle/frame/BattleMath.h"
#include "core/map/Work27000.h"
#include "core/map/Work2E000.h"
#include "core/state/BattleData.h"
#include "core/state/BattleWork.h"
#include "core/state/CommonData.h"
#include "core/state/FieldScrollData.h"
#include "core/state/GameWork.h"
#include "core/state/PlayData.h"
#include "field/script/AtelMotionWords.h"

namespace bmath {

constexpr uint32_t kNoQuotient = 0xFFFF;  // quotient of a division by 0
constexpr int kSineEntryBytes = 4;        // sine table: magnitude in the low byte of each entry
constexpr int kHalfTurnMask = 0x7F;
constexpr int kSecondHalfTurn = 0x80;
constexpr int kDirectionColumns = 32;     // the direction table: 32 x 32 first-quadrant angles
constexpr int kDirectionCellShift = 3;    // 8 pixels a table cell
constexpr int kFullTurn = 256;
constexpr int kHalfTurn = 128;
constexpr int kChipPixels = 8;
constexpr int kSubPixelShift = 4;         // 1/16-pixel drift to pixels
constexpr int kEdgeZone = 16;             // pixels of the edge shift band
constexpr int kBottomShift = 32;
constexpr int kMiddleShift = -16;
constexpr int kItemCountCap = 99;
constexpr int kItemWordCount = 3;         // the count word of a list entry
constexpr int32_t kNoActingMember = 0x80;
constexpr int32_t kItemWindow = 2;        // commandWindowMode: the item list is open

}  // namespace bmath

void bframe::mul8(SceneBattle& b) {
    const uint8_t savedP = b.p;
    const uint32_t f = b.rd8(battleimage::kMulFactor);
    const uint32_t m = b.rd16(battleimage::kMulMultiplicand);
    b.wr8(battleimage::kHwMulA, f);
    b.wr8(battleimage::kMulCopyA, f);
    b.wr8(battleimage::kHwMulB, m & 0xFF);
    b.wr8(battleimage::kMulCopyB, m & 0xFF);
    const uint32_t low = f * (m & 0xFF);
    b.wr8(battleimage::kMulProduct, low & 0xFF);
    b.wr8(battleimage::kMulProduct + 1, low >> 8);
    b.wr8(battleimage::kMulProduct + 2, 0);
    b.wr8(battleimage::kHwMulB, m >> 8);
    b.wr8(battleimage::kMulCopyB, m >> 8);
    const uint32_t high = f * (m >> 8);
    b.wr16(battleimage::kHwProduct, high);
    const uint32_t word = (b.rd16(battleimage::kMulProduct + 1) + high) & 0xFFFF;
    b.wr16(battleimage::kMulProduct + 1, word);
    b.a = static_cast<int32_t>(word);
    b.p = savedP;
}

void bframe::mul8Alt(SceneBattle& b) { b.wr16(battleimage::kMulAltProduct, b.rd8(battleimage::kMulAltA) * b.rd8(battleimage::kMulAltB)); }

void bframe::div16by8(SceneBattle& b) {
    const uint32_t n = b.rd16(battleimage::kDivDividend);
    const uint32_t d = b.rd8(battleimage::kDivDivisor);
    b.wr16(battleimage::kDivQuotient, d != 0 ? n / d : bmath::kNoQuotient);
    b.wr16(battleimage::kDivRemainder, d != 0 ? n % d : n);
}

void bframe::hwDivide(SceneBattle& b) {
    const uint32_t n = b.rd16(battleimage::kHwDividend);
    const uint32_t d = b.rd8(battleimage::kHwDivisor);
    b.wr16(battleimage::kHwQuotient, d != 0 ? n / d : bmath::kNoQuotient);
    b.wr16(battleimage::kHwRemainder, d != 0 ? n % d : n);
}

void bframe::div32by16(SceneBattle& b) {
    uint32_t n = b.rd16(battleimage::kLongDividend);
    if (b.wideProduct) {
        n |= b.rd16(battleimage::kLongDividendHigh) << 16;
        b.wideProduct = false;
    }
    const uint32_t d = b.rd16(battleimage::kLongDivisor);
    const bool none = n == 0 || d == 0;
    // The dividend is a signed 32-bit value.
    const int64_t dividend = static_cast<int32_t>(n);
    const int64_t divisor = d;
    b.wr16(battleimage::kLongQuotient, none ? 0 : static_cast<uint32_t>(dividend / divisor) & 0xFFFF);
    b.wr16(battleimage::kLongRemainder, none ? 0 : static_cast<uint32_t>(dividend % divisor) & 0xFFFF);
}

// Angle in the first value slot; leaves the result byte there (zero-extended
// like every 8-bit register) and returns it as a signed value.
int bframe::scaledSine(SceneBattle& b) {
    const int angle = b.scratch[battleslot::kValue] & 0xFF;
    const uint32_t magnitude = b.gameWork->commonData.sinTable[bmath::kSineEntryBytes * (angle & bmath::kHalfTurnMask)];
    const uint32_t v = (angle & bmath::kSecondHalfTurn) != 0 ? (0x10000 - magnitude) & 0xFFFF : magnitude;
    b.wr16(battleimage::kMulMultiplicand, v);
    b.wr8(battleimage::kMulFactor, b.rd8(battleimage::kMulAltB));
    bframe::mul8(b);
    const uint32_t result = b.rd8(battleimage::kMulProduct + 1);
    b.scratch[battleslot::kValue] = static_cast<int32_t>(result);
    return static_cast<int8_t>(result);
}

int bframe::directionBetweenPoints(SceneBattle& b) {
    const uint32_t x1 = b.rd8(battleimage::kPointX1);
    const uint32_t y1 = b.rd8(battleimage::kPointY1);
    const uint32_t x2 = b.rd8(battleimage::kPointX2);
    const uint32_t y2 = b.rd8(battleimage::kPointY2);
    const uint32_t dx = (x1 - x2) & 0xFF;
    const uint32_t signX = x1 >= x2 ? 0 : 0xFF;
    const uint32_t dy = (y1 - y2) & 0xFF;
    const uint32_t signY = y1 >= y2 ? 0 : 0xFF;
    b.wr8(battleimage::kPointDx, dx);
    b.wr8(battleimage::kPointDx + 1, signX);
    b.wr8(battleimage::kPointDy, dy);
    b.wr8(battleimage::kPointDy + 1, signY);
    const uint32_t absDx = ((dx ^ signX) - signX) & 0xFF;
    const uint32_t absDy = ((dy ^ signY) - signY) & 0xFF;
    b.wr16(battleimage::kPointAbsDx, absDx);
    b.wr16(battleimage::kPointAbsDy, absDy);
    const uint32_t column = absDx >> bmath::kDirectionCellShift;
    const uint32_t index = (absDy >> bmath::kDirectionCellShift) * bmath::kDirectionColumns + column;
    b.wr16(battleimage::kPointColumn, column);
    b.wr16(battleimage::kPointTableIndex, index);
    const int d = b.gameWork->commonData.arcTangentTable[index];
    int direction;
    if (x1 < x2) {
        direction = y1 >= y2 ? bmath::kFullTurn - d : d;
    } else {
        direction = y1 < y2 ? bmath::kHalfTurn - d : d + bmath::kHalfTurn;
    }
    direction &= 0xFF;
    b.wr8(battleimage::kPointDirection, static_cast<uint32_t>(direction));
    b.scratch[battleslot::kValue] = direction;
    return direction;
}

// The battle view's vertical shift at the top or bottom edge of the field
// map: 0 to -15 near the top, -17 to -32 near the bottom, -16 between.
int bframe::fieldEdgeOffset(const SceneBattle& b) {
    const FieldScrollData& f = b.gameWork->fieldScrollData;
    const int fine = f.fineY[0] & 7;
    const int drift = f.extraDriftY >> bmath::kSubPixelShift;
    const int above = std::max(0, (f.viewTop - 2 * f.windowTop) * bmath::kChipPixels - drift + fine);
    const int below = std::max(0, (2 * f.windowBottom + 2 - f.viewBottom) * bmath::kChipPixels - fine + drift);
    if (above < bmath::kEdgeZone) return -above;
    if (below < bmath::kEdgeZone) return below - bmath::kBottomShift;
    return bmath::kMiddleShift;
}

void bframe::setUnitPose(SceneBattle& b) {
    const int u = b.work->poseUnit;
    if (u < 0 || u >= SceneBattle::kUnits) return;
    const uint32_t pose = static_cast<uint32_t>(b.work->poseValue) & 0xFF;
    b.wr8(battleimage::kUnitPoseClear + static_cast<uint32_t>(u), 0);
    if (b.rd8(battleimage::kUnitPose + static_cast<uint32_t>(u)) == pose) return;
    b.wr8(battleimage::kUnitPose + static_cast<uint32_t>(u), pose);
    // A unit with a field object shows the pose on it and on the screen.
    if (!b.play->unitWithoutObject(u)) {
        const int object = (b.play->unitFlags(u) >> 1) & (CommonData::kFieldObjects - 1);
        b.gameWork->commonData.fieldObjects[object].v[atelmotion::kCelShown] = static_cast<int32_t>(pose);
        b.screen.objectCel[u] = static_cast<int>(pose);
    }
    b.wr8(battleimage::kPoseChanges, b.rd8(battleimage::kPoseChanges) + 1);
}

void bframe::returnItemToList(SceneBattle& b, int member) {
    if (member < 0 || member >= BattleWorkRecord::kMembers) return;
    int32_t* reserved = b.work->reservedItem[member];
    const int32_t id = reserved[0];
    // Nothing reserved: an id of 0 would otherwise fill a free entry.
    if (id != 0) {
        auto& list = b.gameWork->battleData.itemList;
        bool stored = false;
        for (auto& entry : list) {
            if (entry[0] != id) continue;
            if (entry[bmath::kItemWordCount] < bmath::kItemCountCap) ++entry[bmath::kItemWordCount];
            stored = true;
            break;
        }
        if (!stored) {
            for (auto& entry : list) {
                if (entry[0] != 0) continue;
                std::copy(reserved, reserved + 5, entry);
                break;
            }
        }
    }
    b.work->itemReserved[member] = 0;
    std::fill(reserved, reserved + 5, 0);
    if ((b.work->actingMember & bmath::kNoActingMember) == 0 && b.work->commandWindowMode == bmath::kItemWindow) ++b.work->itemListSerial;
}
