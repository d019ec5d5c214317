// The two collision tests of unit movement: whether a unit's screen bounds
// overlap another unit's, and whether a battlefield cell under them blocks.
#include <cstdint>

#include "battle/BattleScratch.h"
#include "battle/SceneBattle.h"
#include "battle/flow/BattleFlowAddresses.h"
#include "battle/flow/movement/BattleCollision.h"
#include "battle/frame/BattleMath.h"
#include "core/map/Work27000.h"
#include "core/map/Work2E000.h"
#include "core/state/BattleWork.h"

namespace bcollide {

constexpr int32_t kHidden = 0x80;
constexpr int32_t kPassThrough = 0x80;
constexpr int32_t kHitsMember = 0x80;
// Bit 7 is set for either kind of hit, and bit 0 tells a monster from a member.
constexpr int32_t kHitsMonster = 0x81;
constexpr int32_t kBlocked = 0xFF;
constexpr int32_t kIgnorableCell = 0x80;
constexpr int32_t kWallCell = 0x40;
constexpr int kCellShift = 4;   // 16-pixel cells
constexpr int kGridSide = 16;

struct Bounds {
    uint32_t left, top, right, bottom;
};

Bounds boundsOf(const SceneBattle& b, int u) {
    const uint32_t i = static_cast<uint32_t>(u);
    return {b.rd8(flowimage::kBoundLeft + i), b.rd8(flowimage::kBoundTop + i), b.rd8(flowimage::kBoundRight + i),
            b.rd8(flowimage::kBoundBottom + i)};
}

// One axis: the ranges touch or overlap (edges inclusive).
bool spansMeet(uint32_t lowA, uint32_t highA, uint32_t lowB, uint32_t highB) {
    // The first half covers A starting inside B, the second B starting inside A. Spans 10-20 and
    // 20-30 meet through the second half, as 20 <= 20. Each low end must not exceed its high end.
    return (lowB <= lowA && lowA <= highB) || (lowA < lowB && lowB <= highA);
}

// Leaves the result as a processor load would: the value in the accumulator, with the negative and
// zero flags to match and the other flags kept. 0xFF sets negative, 0 sets zero.
void setResult(SceneBattle& b, int32_t value) {
    b.a = value;
    b.p = static_cast<uint8_t>((b.p & ~(Asm::kNegative | Asm::kZero)) | ((value & 0x80) != 0 ? Asm::kNegative : 0) |
                               (value == 0 ? Asm::kZero : 0));
}

}  // namespace bcollide

// The answer goes into the scratch value slot: 0 for no overlap or an invalid unit number,
// otherwise the code of the first unit hit. Units are scanned in ascending order, so a member is
// reported ahead of a monster that overlaps too.
void bflow::testUnitOverlap(SceneBattle& b) {
    const int x = static_cast<int>(b.rd16(flowimage::kTestUnit));
    b.scratch[battleslot::kValue] = 0;
    if (x < 0 || x >= SceneBattle::kUnits) return;
    const bcollide::Bounds me = bcollide::boundsOf(b, x);
    for (int y = 0; y < SceneBattle::kUnits; ++y) {
        if (y == x || b.work->unitPresent[y] == 0) continue;
        // These flags are checked on the other unit, not on the one being tested.
        if ((b.work->unitHidden[y] & bcollide::kHidden) != 0 || (b.work->collisionOff[y] & bcollide::kPassThrough) != 0) continue;
        const bcollide::Bounds other = bcollide::boundsOf(b, y);
        if (bcollide::spansMeet(me.left, me.right, other.left, other.right) &&
            bcollide::spansMeet(me.top, me.bottom, other.top, other.bottom)) {
            b.scratch[battleslot::kValue] = y < SceneBattle::kPartySlots ? bcollide::kHitsMember : bcollide::kHitsMonster;
            return;
        }
    }
}

void bflow::testObstacles(SceneBattle& b) {
    const int x = static_cast<int>(b.rd16(flowimage::kTestUnit));
    if (x < 0 || x >= SceneBattle::kUnits) {
        bcollide::setResult(b, 0);
        return;
    }
    const bcollide::Bounds me = bcollide::boundsOf(b, x);
    const uint32_t e = static_cast<uint32_t>(bframe::fieldEdgeOffset(b));
    // Rows are measured from the field edge, modulo 256, and the end is exclusive. With edge 0x10,
    // top 0x50 and bottom 0x6F give rows 4 and 5. Columns use the screen position directly: left
    // 0x28 and right 0x37 give columns 2 and 3.
    const uint32_t rowFirst = ((me.top - e) & 0xFF) >> bcollide::kCellShift;
    const uint32_t rowEnd = (((me.bottom - e) & 0xFF) >> bcollide::kCellShift) + 1;
    const uint32_t columnFirst = me.left >> bcollide::kCellShift;
    const uint32_t columnEnd = (me.right >> bcollide::kCellShift) + 1;
    b.wr8(flowimage::kObstacleRowFirst, rowFirst);
    b.wr8(flowimage::kObstacleRowEnd, rowEnd);
    b.wr8(flowimage::kObstacleColumnFirst, columnFirst);
    b.wr8(flowimage::kObstacleColumnEnd, columnEnd);
    const bool ignoreMarked = b.rd8(flowimage::kIgnoreMarkedCells) != 0;
    for (uint32_t row = rowFirst; row < rowEnd; ++row) {
        for (uint32_t column = columnFirst; column < columnEnd; ++column) {
            // Updated before each test, so after a hit this byte still holds the column of the
            // blocking cell.
            b.wr8(flowimage::kObstacleColumn, column);
            const int32_t cell = b.work->battlefieldGrid[(row * bcollide::kGridSide + column) & 0xFF];
            // A wall bit blocks in either mode; the marked bit blocks unless the ignore byte is
            // nonzero. A cell of 0xC0 therefore blocks even when marked cells are ignored.
            const bool blocks = (cell & bcollide::kWallCell) != 0 || (!ignoreMarked && (cell & bcollide::kIgnorableCell) != 0);
            if (blocks) {
                bcollide::setResult(b, bcollide::kBlocked);
                return;
            }
        }
    }
    bcollide::setResult(b, 0);
}
