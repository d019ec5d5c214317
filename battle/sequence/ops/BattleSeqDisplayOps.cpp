// The sequence ops that change how units and late objects are shown
// without moving them: visibility, facing, direction bytes, display flags,
// the height offset, afterimages, the mark sprite and the links between
// late objects and units. They only write the places the per-frame object
// update draws from.
#include <cstdint>

#include "battle/BattleImageAddresses.h"
#include "battle/SceneBattle.h"
#include "core/map/Work27000.h"
#include "core/map/Work28000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "core/state/PlayData.h"
#include "battle/frame/BattleMath.h"
#include "battle/sequence/BattleSeqSlotGroups.h"
#include "battle/sequence/BattleSequence.h"
#include "battle/sequence/BattleSequenceAddresses.h"
#include "battle/sequence/BattleTargetPoints.h"
#include "battle/sequence/BattleUnitLookAddresses.h"
#include "battle/sequence/ops/BattleSeqDisplayOps.h"
#include "core/state/BattleWork.h"

namespace bdisplay {

namespace ul = unitlook;
using seqgroup::forEachListUnit;
using seqgroup::isUnit;

constexpr int32_t kHiddenBit = 0x80;        // unit state: not shown
constexpr int kFacingRuleMask = 0x7F;
constexpr int kUnitSources = 10;            // op 0x75: sources 0-9 are list entries, 10 on late objects
constexpr uint32_t kLinkInFront = 0x80;     // op 0x73
constexpr uint32_t kLinkBehind = 0x40;      // op 0x74
constexpr uint32_t kLinkSlotMask = 0x3F;
constexpr int kLinkInFrontOp = 0x73;
constexpr uint32_t kAfterimagesOn = 3;
constexpr uint32_t kAfterimagesOff = 0;
constexpr uint32_t kAfterimageMinInterval = 4;  // an early slot's unit never trails faster
constexpr int kMarkListLimit = 10;          // ops 0xD0/0xD1 mark at most ten units of the list

// The early slot's unit, or -1 for a slot without one.
int earlyUnit(const BattleWorkRecord& w) {
    const int32_t u = w.slotUnit(w.currentSlot);
    return isUnit(u) ? static_cast<int>(u) : -1;
}

// Calls unit(u) for the units an op acts on (the early slot's unit, or in
// slot 4 the list from `groupList`) and late(i) for a late slot's object.
template <class U, class L>
void actOn(const BattleWorkRecord& w, int groupList, U unit, L late) {
    const int slot = w.currentSlot;
    if (seqgroup::isLateSlot(slot)) {
        late(seqgroup::lateObject(w));
    } else if (seqgroup::isEarlySlot(slot)) {
        const int u = earlyUnit(w);
        if (u >= 0) unit(u);
    } else {
        forEachListUnit(w, groupList, unit);
    }
}

// The direction bytes an op sets: a unit's or a late object's.
uint32_t unitDirection(int u) { return ul::kUnitDirection + static_cast<uint32_t>(u); }
uint32_t lateDirection(int i) { return ul::kLateDirection + static_cast<uint32_t>(i); }

}  // namespace bdisplay

// Ops 0x5D and 0x5E: an early slot shows or hides its unit; other slots,
// and units without a field object, change nothing.
void bseq::seqOpShowUnit(SceneBattle& b, int) {
    const int u = bdisplay::earlyUnit(*b.work);
    if (seqgroup::isEarlySlot(b.work->currentSlot) && u >= 0 && !b.play->unitWithoutObject(u)) {
        b.work->unitState[u] &= ~bdisplay::kHiddenBit & 0xFF;
    }
    bseq::advanceSequencePc(b, 1);
}

void bseq::seqOpHideUnit(SceneBattle& b, int) {
    const int u = bdisplay::earlyUnit(*b.work);
    if (seqgroup::isEarlySlot(b.work->currentSlot) && u >= 0 && !b.play->unitWithoutObject(u)) {
        b.work->unitState[u] = (b.work->unitState[u] & ~bdisplay::kHiddenBit & 0xFF) | bdisplay::kHiddenBit;
    }
    bseq::advanceSequencePc(b, 1);
}

void bseq::seqOpSetFacing(SceneBattle& b, int) {
    using namespace bdisplay;
    const int rule = bseq::readSequenceByte(b, 1);
    b.wr8(seqimage::kOpLength, static_cast<uint32_t>(rule));
    auto facingFrom = [&b, rule](uint32_t x, uint32_t y) {
        b.wr8(seqimage::kWorkPointX, x);
        b.wr8(seqimage::kWorkPointY, y);
        bseq::computeFacing(b, rule & kFacingRuleMask);
        return static_cast<int32_t>(b.rd8(seqimage::kFacingResult));
    };
    actOn(
        *b.work, seqgroup::kListOtherTargets,
        [&](int u) {
            b.wr16(seqimage::kWorkUnit, static_cast<uint32_t>(u));
            b.work->unitFacing[u] = facingFrom(static_cast<uint32_t>(bseq::unitScreenX(b, u)), static_cast<uint32_t>(bseq::unitScreenY(b, u)));
        },
        [&](int i) {
            b.work->lateObjectFacing[i] = facingFrom(static_cast<uint32_t>(b.work->lateObjectX[i]) & 0xFF,
                                                   static_cast<uint32_t>(b.work->lateObjectY[i]) & 0xFF);
        });
    bseq::advanceSequencePc(b, 2);
}

// The link table has a place for each unit 0-10 and late slot 0-7; a list
// entry without a unit (255) or a late slot past 7 links nothing.
void bseq::seqOpLinkLateObject(SceneBattle& sb, int op) {
    using namespace bdisplay;
    const int b = bseq::readSequenceByte(sb, 1);
    const uint32_t unit = static_cast<uint32_t>(sb.work->slotUnit(b)) & 0xFF;
    if (b < BattleWork::kSlotUnits) sb.wr8(ul::kLinkedUnit + static_cast<uint32_t>(b), unit);
    const uint32_t late = static_cast<uint32_t>(sb.work->currentLateSlot) & 0xFF;
    if (unit < static_cast<uint32_t>(BattleWork::kUnits) && late < static_cast<uint32_t>(BattleWork::kLateSlots)) {
        sb.work->lateUnitLinks[unit + BattleWork::kUnits * late] =
            static_cast<int32_t>((late & kLinkSlotMask) | (op == kLinkInFrontOp ? kLinkInFront : kLinkBehind));
    }
    bseq::advanceSequencePc(sb, 2);
}

// The direction of a list entry without a unit, or of a late object past
// 7, reads as 0.
void bseq::seqOpCopyDirection(SceneBattle& b, int) {
    using namespace bdisplay;
    const int s = bseq::readSequenceByte(b, 1);
    uint32_t d = 0;
    if (s < kUnitSources) {
        const int32_t u = b.work->slotUnit(s);
        if (isUnit(u)) d = b.rd8(unitDirection(static_cast<int>(u)));
    } else if (s - kUnitSources < BattleWork::kLateSlots) {
        d = b.rd8(lateDirection(s - kUnitSources));
    }
    actOn(*b.work, seqgroup::kListFromPartners, [&](int u) { b.wr8(unitDirection(u), d); }, [&](int i) { b.wr8(lateDirection(i), d); });
    b.work->sequenceContinue = 1;
    bseq::advanceSequencePc(b, 2);
}

void bseq::seqOpPointDirection(SceneBattle& sb, int) {
    using namespace bdisplay;
    const int a = bseq::readSequenceByte(sb, 1);
    const int b = bseq::readSequenceByte(sb, 2);
    sb.wr8(ul::kAimKind, static_cast<uint32_t>(a));
    bseq::computeTargetPoint(sb, b);
    sb.wr8(ul::kAimPointX, sb.rd8(seqimage::kTargetX));
    sb.wr8(ul::kAimPointY, sb.rd8(seqimage::kTargetY));
    bseq::computeTargetPoint(sb, a);
    sb.wr8(battleimage::kPointX1, sb.rd8(seqimage::kTargetX));
    sb.wr8(battleimage::kPointY1, sb.rd8(seqimage::kTargetY));
    sb.wr8(battleimage::kPointX2, sb.rd8(ul::kAimPointX));
    sb.wr8(battleimage::kPointY2, sb.rd8(ul::kAimPointY));
    bframe::directionBetweenPoints(sb);
    const uint32_t d = sb.rd8(battleimage::kPointDirection);
    actOn(*sb.work, seqgroup::kListFromPartners, [&](int u) { sb.wr8(unitDirection(u), d); }, [&](int i) { sb.wr8(lateDirection(i), d); });
    sb.work->sequenceContinue = 1;
    bseq::advanceSequencePc(sb, 3);
}

void bseq::seqOpTurnDirection(SceneBattle& b, int) {
    using namespace bdisplay;
    const uint32_t step = static_cast<uint32_t>(bseq::readSequenceByte(b, 1));
    auto turn = [&b, step](uint32_t at) { b.wr8(at, b.rd8(at) + step); };
    actOn(*b.work, seqgroup::kListFromPartners, [&](int u) { turn(unitDirection(u)); }, [&](int i) { turn(lateDirection(i)); });
    b.work->sequenceContinue = 1;
    bseq::advanceSequencePc(b, 2);
}

void bseq::seqOpSetDirection(SceneBattle& b, int) {
    using namespace bdisplay;
    const uint32_t v = static_cast<uint32_t>(bseq::readSequenceByte(b, 1));
    actOn(*b.work, seqgroup::kListOtherTargets, [&](int u) { b.wr8(unitDirection(u), v); }, [&](int i) { b.wr8(lateDirection(i), v); });
    bseq::advanceSequencePc(b, 2);
}

void bseq::seqOpStartAfterimages(SceneBattle& b, int op) {
    constexpr int kStartOp = 0xA4;
    if (op == kStartOp) {
        b.wr8(unitlook::kAfterimageArgA, static_cast<uint32_t>(bseq::readSequenceByte(b, 1)));
        b.wr8(unitlook::kAfterimageArgB, static_cast<uint32_t>(bseq::readSequenceByte(b, 2)));
        bseq::setAfterimages(b, bdisplay::kAfterimagesOn);
        bseq::advanceSequencePc(b, 3);
    } else {
        bseq::setAfterimages(b, bdisplay::kAfterimagesOff);
        bseq::advanceSequencePc(b, 1);
    }
}

// Trails of the slot's units from op 0xA4's operands: every trail position
// starts at the unit. An early slot's unit trails at an interval of at
// least 4 and an even one; the units of slot 4 at p2 + 1 on even frames
// and p2 on odd ones.
void bseq::setAfterimages(SceneBattle& b, uint32_t mode) {
    using namespace bdisplay;
    const uint32_t p1 = b.rd8(ul::kAfterimageArgA);
    const uint32_t p2 = b.rd8(ul::kAfterimageArgB);
    const uint32_t oddFrame = b.rd8(battleimage::kFrameCount) & 1;
    auto start = [&](int u, uint32_t interval) {
        const uint32_t uu = static_cast<uint32_t>(u);
        b.wr8(ul::kAfterimageParameter + uu, p1);
        b.wr8(ul::kAfterimageInterval + uu, interval);
        b.wr8(ul::kAfterimageStep + uu, 2 - oddFrame);
        b.wr8(ul::kAfterimageCountdown + uu, 2 - oddFrame);
        const uint32_t x = b.rd8(battleimage::kUnitScreenX + uu);
        const uint32_t y = b.rd8(battleimage::kUnitScreenY + uu);
        for (uint32_t k = 0; k < static_cast<uint32_t>(ul::kTrailEntries); ++k) {
            b.wr8(ul::kTrail + k * ul::kTrailEntryStride + uu, x);
            b.wr8(ul::kTrail + k * ul::kTrailEntryStride + ul::kTrailYOffset + uu, y);
        }
        b.work->afterimageMode[u] = static_cast<int32_t>(mode);
    };
    const int slot = b.work->currentSlot;
    if (seqgroup::isEarlySlot(slot)) {
        const int u = earlyUnit(*b.work);
        if (u >= 0) start(u, p2 < kAfterimageMinInterval ? kAfterimageMinInterval : (p2 & 1) != 0 ? p2 + 1 : p2);
    } else if (!seqgroup::isLateSlot(slot)) {
        forEachListUnit(*b.work, seqgroup::kListOtherTargets, [&](int u) { start(u, oddFrame == 0 ? p2 + 1 : p2); });
    }
}

// Ops 0xC4 and 0xC5 (target 0) step the height offset by s each frame and
// complete only on an exact match: a step that passes the target wraps
// round the byte before it can meet it.
void bseq::seqOpStepHeight(SceneBattle& b, int op) {
    constexpr int kToZeroOp = 0xC5;
    const bool toZero = op == kToZeroOp;
    const uint32_t target = toZero ? 0 : static_cast<uint32_t>(bseq::readSequenceByte(b, 1));
    const uint32_t step = static_cast<uint32_t>(bseq::readSequenceByte(b, toZero ? 1 : 2));
    const int length = toZero ? 2 : 3;
    const int slot = b.work->currentSlot;
    auto height = [](int u) { return unitlook::kHeightOffset + static_cast<uint32_t>(u); };
    if (seqgroup::isLateSlot(slot)) {
        bseq::advanceSequencePc(b, length);
        return;
    }
    if (seqgroup::isEarlySlot(slot)) {
        const int u = bdisplay::earlyUnit(*b.work);
        if (u < 0) return;
        if (b.rd8(height(u)) == target) {
            bseq::advanceSequencePc(b, length);
        } else {
            b.wr8(height(u), b.rd8(height(u)) + step);
        }
        return;
    }
    bool reached = false;
    seqgroup::forEachListUnit(*b.work, seqgroup::kListOtherTargets, [&](int u) {
        if (reached) return;
        if (b.rd8(height(u)) == target) {
            reached = true;
        } else {
            b.wr8(height(u), b.rd8(height(u)) + step);
        }
    });
    if (reached) bseq::advanceSequencePc(b, length);
}

void bseq::seqOpMarkOn(SceneBattle& b, int) {
    bseq::setUnitMarks(b, 1);
    bseq::advanceSequencePc(b, 1);
}

void bseq::seqOpMarkOff(SceneBattle& b, int) {
    bseq::setUnitMarks(b, 0);
    bseq::advanceSequencePc(b, 1);
}

void bseq::setUnitMarks(SceneBattle& b, int32_t on) {
    const int slot = b.work->currentSlot;
    if (seqgroup::isEarlySlot(slot)) {
        const int u = bdisplay::earlyUnit(*b.work);
        if (u >= 0) b.work->unitMarkOn[u] = on;
    } else if (!seqgroup::isLateSlot(slot)) {
        seqgroup::forEachListUnit(*b.work, seqgroup::kListFromPartners, bdisplay::kMarkListLimit, [&](int u) { b.work->unitMarkOn[u] = on; });
    }
}

void bseq::seqOpSetDisplayFlags(SceneBattle& b, int) {
    using namespace bdisplay;
    const uint32_t v = static_cast<uint32_t>(bseq::readSequenceByte(b, 1));
    actOn(
        *b.work, seqgroup::kListOtherTargets, [&](int u) { b.wr8(ul::kUnitDisplayFlags + static_cast<uint32_t>(u), v); },
        [&](int i) { b.wr8(ul::kLateDisplayFlags + static_cast<uint32_t>(i), v); });
    bseq::advanceSequencePc(b, 2);
}

// The byte after op 0xDA is read and not used; the op is one byte long.
void bseq::seqOpRestoreDisplayFlags(SceneBattle& b, int) {
    using namespace bdisplay;
    bseq::readSequenceByte(b, 1);
    actOn(
        *b.work, seqgroup::kListOtherTargets,
        [&](int u) { b.wr8(ul::kUnitDisplayFlags + static_cast<uint32_t>(u), b.rd8(ul::kUnitDefaultFlags + static_cast<uint32_t>(u))); },
        [&](int i) { b.wr8(ul::kLateDisplayFlags + static_cast<uint32_t>(i), b.rd8(ul::kLateDefaultFlags + static_cast<uint32_t>(i))); });
    bseq::advanceSequencePc(b, 1);
}
