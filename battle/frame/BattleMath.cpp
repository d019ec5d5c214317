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
#include "core/state/BattleData.h"
#include "core/state/BattleWork.h"
#include "core/state/CommonData.h"
#include "core/state/FieldScrollData.h"
#include "core/state/GameWork.h"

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

void SceneBattle::mul8() {
    const uint8_t savedP = p;
    const uint32_t f = rd8(battleimage::kMulFactor);
    const uint32_t m = rd16(battleimage::kMulMultiplicand);
    wr8(battleimage::kHwMulA, f);
    wr8(battleimage::kMulCopyA, f);
    wr8(battleimage::kHwMulB, m & 0xFF);
    wr8(battleimage::kMulCopyB, m & 0xFF);
    const uint32_t low = f * (m & 0xFF);
    wr8(battleimage::kMulProduct, low & 0xFF);
    wr8(battleimage::kMulProduct + 1, low >> 8);
    wr8(battleimage::kMulProduct + 2, 0);
    wr8(battleimage::kHwMulB, m >> 8);
    wr8(battleimage::kMulCopyB, m >> 8);
    const uint32_t high = f * (m >> 8);
    wr16(battleimage::kHwProduct, high);
    const uint32_t word = (rd16(battleimage::kMulProduct + 1) + high) & 0xFFFF;
    wr16(battleimage::kMulProduct + 1, word);
    a = static_cast<int32_t>(word);
    p = savedP;
}

void SceneBattle::mul8Alt() { wr16(battleimage::kMulAltProduct, rd8(battleimage::kMulAltA) * rd8(battleimage::kMulAltB)); }

void SceneBattle::div16by8() {
    const uint32_t n = rd16(battleimage::kDivDividend);
    const uint32_t d = rd8(battleimage::kDivDivisor);
    wr16(battleimage::kDivQuotient, d != 0 ? n / d : bmath::kNoQuotient);
    wr16(battleimage::kDivRemainder, d != 0 ? n % d : n);
}

void SceneBattle::hwDivide() {
    const uint32_t n = rd16(battleimage::kHwDividend);
    const uint32_t d = rd8(battleimage::kHwDivisor);
    wr16(battleimage::kHwQuotient, d != 0 ? n / d : bmath::kNoQuotient);
    wr16(battleimage::kHwRemainder, d != 0 ? n % d : n);
}

void SceneBattle::div32by16() {
    uint32_t n = rd16(battleimage::kLongDividend);
    if (wideProduct) {
        n |= rd16(battleimage::kLongDividendHigh) << 16;
        wideProduct = false;
    }
    const uint32_t d = rd16(battleimage::kLongDivisor);
    const bool none = n == 0 || d == 0;
    // The dividend is a signed 32-bit value.
    const int64_t dividend = static_cast<int32_t>(n);
    const int64_t divisor = d;
    wr16(battleimage::kLongQuotient, none ? 0 : static_cast<uint32_t>(dividend / divisor) & 0xFFFF);
    wr16(battleimage::kLongRemainder, none ? 0 : static_cast<uint32_t>(dividend % divisor) & 0xFFFF);
}

// Angle in the first value slot; leaves the result byte there (zero-extended
// like every 8-bit register) and returns it as a signed value.
int SceneBattle::scaledSine() {
    const int angle = scratch[battleslot::kValue] & 0xFF;
    const uint32_t magnitude = gameWork->commonData.sinTable[bmath::kSineEntryBytes * (angle & bmath::kHalfTurnMask)];
    const uint32_t v = (angle & bmath::kSecondHalfTurn) != 0 ? (0x10000 - magnitude) & 0xFFFF : magnitude;
    wr16(battleimage::kMulMultiplicand, v);
    wr8(battleimage::kMulFactor, rd8(battleimage::kMulAltB));
    mul8();
    const uint32_t result = rd8(battleimage::kMulProduct + 1);
    scratch[battleslot::kValue] = static_cast<int32_t>(result);
    return static_cast<int8_t>(result);
}

int SceneBattle::directionBetweenPoints() {
    const uint32_t x1 = rd8(battleimage::kPointX1);
    const uint32_t y1 = rd8(battleimage::kPointY1);
    const uint32_t x2 = rd8(battleimage::kPointX2);
    const uint32_t y2 = rd8(battleimage::kPointY2);
    const uint32_t dx = (x1 - x2) & 0xFF;
    const uint32_t signX = x1 >= x2 ? 0 : 0xFF;
    const uint32_t dy = (y1 - y2) & 0xFF;
    const uint32_t signY = y1 >= y2 ? 0 : 0xFF;
    wr8(battleimage::kPointDx, dx);
    wr8(battleimage::kPointDx + 1, signX);
    wr8(battleimage::kPointDy, dy);
    wr8(battleimage::kPointDy + 1, signY);
    const uint32_t absDx = ((dx ^ signX) - signX) & 0xFF;
    const uint32_t absDy = ((dy ^ signY) - signY) & 0xFF;
    wr16(battleimage::kPointAbsDx, absDx);
    wr16(battleimage::kPointAbsDy, absDy);
    const uint32_t column = absDx >> bmath::kDirectionCellShift;
    const uint32_t index = (absDy >> bmath::kDirectionCellShift) * bmath::kDirectionColumns + column;
    wr16(battleimage::kPointColumn, column);
    wr16(battleimage::kPointTableIndex, index);
    const int d = gameWork->commonData.arcTangentTable[index];
    int direction;
    if (x1 < x2) {
        direction = y1 >= y2 ? bmath::kFullTurn - d : d;
    } else {
        direction = y1 < y2 ? bmath::kHalfTurn - d : d + bmath::kHalfTurn;
    }
    direction &= 0xFF;
    wr8(battleimage::kPointDirection, static_cast<uint32_t>(direction));
    scratch[battleslot::kValue] = direction;
    return direction;
}

// The battle view's vertical shift at the top or bottom edge of the field
// map: 0 to -15 near the top, -17 to -32 near the bottom, -16 between.
int SceneBattle::fieldEdgeOffset() const {
    const FieldScrollData& f = gameWork->fieldScrollData;
    const int fine = f.fineY[0] & 7;
    const int drift = f.extraDriftY >> bmath::kSubPixelShift;
    const int above = std::max(0, (f.viewTop - 2 * f.windowTop) * bmath::kChipPixels - drift + fine);
    const int below = std::max(0, (2 * f.windowBottom + 2 - f.viewBottom) * bmath::kChipPixels - fine + drift);
    if (above < bmath::kEdgeZone) return -above;
    if (below < bmath::kEdgeZone) return below - bmath::kBottomShift;
    return bmath::kMiddleShift;
}

void SceneBattle::setUnitPose() {
    const int u = work->poseUnit;
    if (u < 0 || u >= kUnits) return;
    const uint32_t pose = static_cast<uint32_t>(work->poseValue) & 0xFF;
    wr8(battleimage::kUnitPoseClear + static_cast<uint32_t>(u), 0);
    if (rd8(battleimage::kUnitPose + static_cast<uint32_t>(u)) == pose) return;
    wr8(battleimage::kUnitPose + static_cast<uint32_t>(u), pose);
    // The field object's pose and the battle screen's pose entry follow once
    // the play data names the units' object words and the screen its poses.
    wr8(battleimage::kPoseChanges, rd8(battleimage::kPoseChanges) + 1);
}

void SceneBattle::returnItemToList(int member) {
    if (member < 0 || member >= BattleWorkRecord::kMembers) return;
    int32_t* reserved = work->reservedItem[member];
    const int32_t id = reserved[0];
    // Nothing reserved: an id of 0 would otherwise fill a free entry.
    if (id != 0) {
        auto& list = gameWork->battleData.itemList;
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
    work->itemReserved[member] = 0;
    std::fill(reserved, reserved + 5, 0);
    if ((work->actingMember & bmath::kNoActingMember) == 0 && work->commandWindowMode == bmath::kItemWindow) ++work->itemListSerial;
}
