// Sequence target points: the screen point of each target kind 0-71 from
// the slot-unit list, unit offsets, late objects and sequence variables;
// the facing rules 0-24; and the point slots kept on a target kind every
// frame.
#include <cstdint>

#include "battle/BattleImageAddresses.h"
#include "battle/BattleScratch.h"
#include "battle/BattleTables.h"
#include "battle/BattleUnitNumbers.h"
#include "battle/SceneBattle.h"
#include "battle/frame/BattleMath.h"
#include "battle/sequence/BattleSequenceAddresses.h"
#include "battle/sequence/BattleTargetPoints.h"
#include "core/map/Work23000.h"
#include "core/map/Work28000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "core/state/BattleWork.h"

namespace btarget {

// The kinds form consecutive ranges, and computeTargetPoint tests them in ascending order, so a
// range's first value also ends the range before it. Moving one constant changes both neighbours.
// The place within a range is the kind minus its first value: kind 59 is 59 - 57, weight row 2.
constexpr int kUnitKinds = 9;           // 0-8: list entry k
constexpr int kOffsetKindsFirst = 9;    // 9-17: list entry k - 9 with its offsets
constexpr int kUnchangedKind = 18;
constexpr int kMidActorFirst = 19;
constexpr int kMidActorPartner2 = 21;
constexpr int kPerformerCentre = 22;
constexpr int kAhead = 23;
constexpr int kScreenCentre = 24;
constexpr int kPerformerStartFirst = 25;
constexpr int kLateObjectFirst = 28;
constexpr int kActorTargetWeighted = 36;
constexpr int kVariablePairFirst = 42;
constexpr int kPartnerTargetWeighted = 50;
constexpr int kActorTargetOffsetWeighted = 57;
constexpr int kMidPartners = 64;
constexpr int kActorObjectWeighted = 65;
constexpr int kLastKind = 71;

// Places in the slot-unit list, not unit numbers. kPerformers counts places 0-2, while
// kFirstTarget with the same value 3 is the place after them.
constexpr int kActor = 0;
constexpr int kPartner1 = 1;
constexpr int kPartner2 = 2;
constexpr int kFirstTarget = 3;
constexpr int kPerformers = 3;
constexpr int kFirstLateSlot = 8;

// Used for both axes, so kind 24 is (128, 128), while facing rule 24 looks towards (128, 112).
constexpr uint32_t kScreenCentreXY = 128;
constexpr uint32_t kAheadDistance = 24;   // pixels kind 23 reaches ahead
constexpr uint32_t kQuarterTurn = 64;     // direction + 64: the cosine
constexpr uint32_t kActionFlagYLimit = 224;
constexpr int kWeightShift = 3;           // weights are eighths

// Weight pairs (A, B) of the weighted points, by row.
constexpr uint8_t kWeights[7][2] = {{7, 1}, {6, 2}, {5, 3}, {3, 5}, {2, 6}, {1, 7}, {4, 4}};

// Facing rules.
constexpr int kFacingOfUnitLast = 9;
constexpr int kFacingTowardUnitLast = 19;
constexpr int kFacingTowardUnitFirst = 10;
constexpr int kFixedFacingFirst = 20;
constexpr int kFixedFacingLast = 23;
constexpr int kFacingTowardCentre = 24;
constexpr uint32_t kFacingCentreX = 128;
constexpr uint32_t kFacingCentreY = 112;

using bunitnum::isUnit;

}  // namespace btarget

// The check comes before the address is formed: an entry of 255 would otherwise read a byte far
// past the units' positions.
int bseq::unitScreenX(const SceneBattle& b, int u) {
    return btarget::isUnit(u) ? static_cast<int>(b.rd8(battleimage::kUnitScreenX + static_cast<uint32_t>(u))) : 0;
}

int bseq::unitScreenY(const SceneBattle& b, int u) {
    return btarget::isUnit(u) ? static_cast<int>(b.rd8(battleimage::kUnitScreenY + static_cast<uint32_t>(u))) : 0;
}

namespace {

struct TargetPoint {
    uint32_t x;
    uint32_t y;
};

TargetPoint unitPoint(const SceneBattle& b, int u) {
    return {static_cast<uint32_t>(bseq::unitScreenX(b, u)), static_cast<uint32_t>(bseq::unitScreenY(b, u))};
}

// The unit's position with its target offsets: x modulo 256, y held to
// 0-255 (the offset is a signed byte). A missing unit has no offsets.
TargetPoint unitOffsetPoint(const SceneBattle& b, int u) {
    TargetPoint pt = unitPoint(b, u);
    if (!btarget::isUnit(u)) return pt;
    // A negative offset wraps in the unsigned sum and the mask brings it back: 250 + 10 gives 4,
    // and 4 - 10 gives 250.
    pt.x = (pt.x + static_cast<uint32_t>(b.work->unitTargetOffsetX[u])) & 0xFF;
    // An offset byte of 0xF0 counts as -16, so y 10 becomes -6 and is held at 0 instead of
    // wrapping to the bottom.
    int y = static_cast<int>(pt.y) + static_cast<int8_t>(b.work->unitTargetOffsetY[u] & 0xFF);
    if (y < 0) y = 0;
    if (y > 0xFF) y = 0xFF;
    pt.y = static_cast<uint32_t>(y);
    return pt;
}

// The sum keeps its ninth bit until the shift, so 200 and 101 give 150; cutting it to a byte first
// would give 22.
TargetPoint midpoint(TargetPoint a, TargetPoint b) { return {((a.x + b.x) & 0xFFFF) >> 1, ((a.y + b.y) & 0xFFFF) >> 1}; }

}  // namespace

namespace btarget {

// ((wA * a + wB * b) >> 3) on one axis, through the battle's 8 x 8 multiply.
uint32_t weightedAxis(SceneBattle& s, uint32_t a, uint32_t b, int row) {
    s.wr8(battleimage::kMulAltA, kWeights[row][0]);
    s.wr8(battleimage::kMulAltB, a & 0xFF);
    bframe::mul8Alt(s);
    // The first product must be read here, because the second multiply leaves its result in the
    // same place.
    uint32_t sum = s.rd16(battleimage::kMulAltProduct);
    s.wr8(battleimage::kMulAltA, kWeights[row][1]);
    s.wr8(battleimage::kMulAltB, b & 0xFF);
    bframe::mul8Alt(s);
    sum = (sum + s.rd16(battleimage::kMulAltProduct)) & 0xFFFF;
    // Each weight pair adds up to 8, so the result lies between the two inputs and fits a byte.
    // Row 0 with 100 and 20 gives (700 + 20) >> 3 = 90.
    return (sum >> kWeightShift) & 0xFF;
}

}  // namespace btarget

// The result is left in the image at kTargetX and kTargetY, where callers read it back. Kind 18
// and kinds outside 0-71 write nothing, so the point of the last call stands.
void bseq::computeTargetPoint(SceneBattle& sb, int kind) {
    using namespace btarget;
    if (kind < 0 || kind > kLastKind || kind == kUnchangedKind) return;
    const BattleWork& w = *sb.work;
    auto entry = [&w](int n) { return static_cast<int>(w.slotUnit(n)); };
    // Writes bytes, which suits points on the screen. Kinds 23 and 28-35 bypass it and write
    // 16-bit words, since a late object can lie outside 0-255.
    auto store = [&sb](TargetPoint pt) {
        sb.wr8(seqimage::kTargetX, pt.x & 0xFF);
        sb.wr8(seqimage::kTargetY, pt.y & 0xFF);
    };
    auto weighted = [&sb](TargetPoint a, TargetPoint b, int row) {
        return TargetPoint{weightedAxis(sb, a.x, b.x, row), weightedAxis(sb, a.y, b.y, row)};
    };
    if (kind < kUnitKinds) {
        store(unitPoint(sb, entry(kind)));
    } else if (kind < kUnchangedKind) {
        store(unitOffsetPoint(sb, entry(kind - kOffsetKindsFirst)));
    } else if (kind <= kMidActorPartner2) {
        // The table is needed because the kinds do not follow list order: 19 pairs the actor with
        // entry 3, 20 with entry 1 and 21 with entry 2.
        static constexpr int kOther[3] = {kFirstTarget, kPartner1, kPartner2};
        store(midpoint(unitPoint(sb, entry(kActor)), unitPoint(sb, entry(kOther[kind - kMidActorFirst]))));
    } else if (kind == kPerformerCentre) {
        // A missing performer adds (0, 0) and the divisor stays 3. With x 60, 90 and 120 the sum
        // is 270 and the centre 90; three bytes can reach 765, hence the 16-bit dividend.
        TargetPoint sum{0, 0};
        for (int k = 0; k < kPerformers; ++k) {
            const TargetPoint pt = unitPoint(sb, entry(k));
            sum.x += pt.x;
            sum.y += pt.y;
        }
        auto third = [&sb](uint32_t total) {
            sb.wr16(battleimage::kDivDividend, total & 0xFFFF);
            sb.wr8(battleimage::kDivDivisor, kPerformers);
            bframe::div16by8(sb);
            return sb.rd16(battleimage::kDivQuotient);
        };
        store({third(sum.x), third(sum.y)});
    } else if (kind == kAhead) {
        // Written once, before the first sine call, and left in place for both axes.
        sb.wr8(battleimage::kMulAltB, kAheadDistance);
        auto sine = [&sb](uint32_t angle) {
            sb.scratch[battleslot::kValue] = static_cast<int32_t>(angle & 0xFF);
            return bframe::scaledSine(sb);
        };
        if (w.currentSlot >= kFirstLateSlot) {
            // The mask keeps the index inside the late-object arrays, which holds only while
            // kLateSlots is a power of two.
            const int i = w.currentLateSlot & (BattleWork::kLateSlots - 1);
            const uint32_t d = sb.rd8(seqimage::kLateDirection + static_cast<uint32_t>(i));
            // A late object's point is a 16-bit sum: the sine byte is
            // signed, so a step up or left takes the sum below the object.
            const int32_t dx = static_cast<int8_t>(static_cast<uint8_t>(sine(d + kQuarterTurn)));
            const int32_t dy = static_cast<int8_t>(static_cast<uint8_t>(sine(d)));
            sb.wr16(seqimage::kTargetX, static_cast<uint32_t>(w.lateObjectX[i] + dx) & 0xFFFF);
            sb.wr16(seqimage::kTargetY, static_cast<uint32_t>(w.lateObjectY[i] + dy) & 0xFFFF);
        } else {
            const int u = entry(w.currentSlot);
            const uint32_t d = btarget::isUnit(u) ? sb.rd8(seqimage::kUnitDirection + static_cast<uint32_t>(u)) : 0;
            const TargetPoint pt = unitPoint(sb, u);
            // No sign extension is needed here, because the sum is cut to a byte: a sine byte of
            // 0xE8 (-24) on x 100 gives 332, and the mask leaves 76.
            const uint32_t x = (pt.x + static_cast<uint32_t>(sine(d + kQuarterTurn))) & 0xFF;
            const uint32_t y = (pt.y + static_cast<uint32_t>(sine(d))) & 0xFF;
            sb.wr16(seqimage::kTargetX, x);
            sb.wr16(seqimage::kTargetY, y);
        }
    } else if (kind == kScreenCentre) {
        store({kScreenCentreXY, kScreenCentreXY});
    } else if (kind < kLateObjectFirst) {
        const int k = kind - kPerformerStartFirst;
        store({static_cast<uint32_t>(w.performerStartX[k]), static_cast<uint32_t>(w.performerStartY[k])});
    } else if (kind < kActorTargetWeighted) {
        const int i = kind - kLateObjectFirst;
        const uint32_t x = static_cast<uint32_t>(w.lateObjectX[i] + w.objOffsetX[i]) & 0xFFFF;
        uint32_t y = static_cast<uint32_t>(w.lateObjectY[i] + w.objOffsetY[i]) & 0xFFFF;
        // The test is unsigned and follows the 16-bit mask, so a y above the screen is caught too:
        // -5 has become 65531 and turns into 0.
        if (w.actionFlag != 0 && y > kActionFlagYLimit) y = 0;
        sb.wr16(seqimage::kTargetX, x);
        sb.wr16(seqimage::kTargetY, y);
    } else if (kind < kVariablePairFirst) {
        // This range has six kinds, so it stops at row 5; the even pair in row 6 is reached by
        // kinds 56, 63 and 71. Kind 36 lies nearest the actor, at 7/8 actor and 1/8 target.
        store(weighted(unitPoint(sb, entry(kActor)), unitPoint(sb, entry(kFirstTarget)), kind - kActorTargetWeighted));
    } else if (kind < kPartnerTargetWeighted) {
        // Two variables make one point, x first: kind 45 reads variables 6 and 7.
        const uint32_t j = static_cast<uint32_t>(kind - kVariablePairFirst);
        store({sb.rd8(seqimage::kVariables + 2 * j), sb.rd8(seqimage::kVariables + 2 * j + 1)});
    } else if (kind < kActorTargetOffsetWeighted) {
        store(weighted(unitPoint(sb, entry(kPartner1)), unitPoint(sb, entry(kFirstTarget)), kind - kPartnerTargetWeighted));
    } else if (kind < kMidPartners) {
        store(weighted(unitOffsetPoint(sb, entry(kActor)), unitOffsetPoint(sb, entry(kFirstTarget)),
                       kind - kActorTargetOffsetWeighted));
    } else if (kind == kMidPartners) {
        store(midpoint(unitPoint(sb, entry(kPartner1)), unitPoint(sb, entry(kPartner2))));
    } else {
        // Late object 0 is always the one used, and its 16-bit position is cut to bytes before the
        // weighting.
        const TargetPoint object{static_cast<uint32_t>(w.lateObjectX[0]) & 0xFF, static_cast<uint32_t>(w.lateObjectY[0]) & 0xFF};
        store(weighted(unitPoint(sb, entry(kActor)), object, kind - kActorObjectWeighted));
    }
}

// The reference point P (image 0x2E080/0x2E081) comes from the caller.
void bseq::computeFacing(SceneBattle& b, int rule) {
    using namespace btarget;
    // A rule outside 0-24 leaves the previous facing result in place.
    if (rule < 0 || rule > kFacingTowardCentre) return;
    // P goes in as the first point and the goal as the second; the order sets which way the
    // direction runs.
    auto towards = [&b](uint32_t x, uint32_t y) {
        b.wr8(battleimage::kPointX1, b.rd8(seqimage::kWorkPointX));
        b.wr8(battleimage::kPointY1, b.rd8(seqimage::kWorkPointY));
        b.wr8(battleimage::kPointX2, x);
        b.wr8(battleimage::kPointY2, y);
        return battleIdKind(bframe::directionBetweenPoints(b));
    };
    int facing;
    if (rule <= kFacingOfUnitLast) {
        const int u = b.work->slotUnit(rule);
        facing = isUnit(u) ? b.work->unitFacing[u] : 0;
    } else if (rule <= kFacingTowardUnitLast) {
        // Rule 13 faces list entry 3. A missing unit counts as (0, 0), so the facing is then taken
        // towards that corner.
        const int u = b.work->slotUnit(rule - kFacingTowardUnitFirst);
        facing = towards(static_cast<uint32_t>(bseq::unitScreenX(b, u)), static_cast<uint32_t>(bseq::unitScreenY(b, u)));
    } else if (rule <= kFixedFacingLast) {
        facing = rule - kFixedFacingFirst;
    } else {
        facing = towards(kFacingCentreX, kFacingCentreY);
    }
    b.wr8(seqimage::kFacingResult, static_cast<uint32_t>(facing));
}

// Every tracked slot is computed through the shared target point, so each result is copied out
// before the next slot overwrites it. Whatever target point was there before the call is lost once
// a slot computes its own.
void bseq::updateTrackedPoints(SceneBattle& b) {
    for (int k = 0; k < seqimage::kPointSlotCount; ++k) {
        // Stored as kind + 1 so that 0 can mean a slot that is not tracked: 1 is kind 0 and 72 is
        // kind 71.
        const int32_t value = b.work->trackedPointKinds[k];
        if (value == 0) continue;
        const int kind = value - 1;
        // When nothing is computed, as for a stored 19 (kind 18), the copy below still runs and
        // takes the target point as it stands, possibly that of an earlier slot.
        if (kind <= btarget::kLastKind) bseq::computeTargetPoint(b, kind);
        const uint32_t slot = seqimage::kPointSlots + 2 * static_cast<uint32_t>(k);
        b.wr8(slot, b.rd8(seqimage::kTargetX));
        b.wr8(slot + 1, b.rd8(seqimage::kTargetY));
    }
}
