// The sequence ops that change how units and late objects are shown
// without moving them: visibility, facing, direction bytes, display flags,
// the height offset, afterimages, the mark sprite and the links between
// late objects and units. They only write the places the per-frame object
// update draws from.
#include <cstdint>

#include "battle/BattleImageAddresses.h"
#include "battle/SceneBattle.h"
#include "battle/frame/BattleMath.h"
#include "battle/sequence/BattleSeqSlotGroups.h"
#include "battle/sequence/BattleSequenceAddresses.h"
#include "battle/sequence/BattleUnitLookAddresses.h"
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

// Ops 0x5D and 0x5E: an early slot shows or hides its unit; other slots
// change nothing.
void SceneBattle::seqOpShowUnit(int) {
    const int u = bdisplay::earlyUnit(*work);
    if (seqgroup::isEarlySlot(work->currentSlot) && u >= 0) work->unitState[u] &= ~bdisplay::kHiddenBit & 0xFF;
    advanceSequencePc(1);
}

void SceneBattle::seqOpHideUnit(int) {
    const int u = bdisplay::earlyUnit(*work);
    if (seqgroup::isEarlySlot(work->currentSlot) && u >= 0) {
        work->unitState[u] = (work->unitState[u] & ~bdisplay::kHiddenBit & 0xFF) | bdisplay::kHiddenBit;
    }
    advanceSequencePc(1);
}

void SceneBattle::seqOpSetFacing(int) {
    using namespace bdisplay;
    const int rule = readSequenceByte(1);
    wr8(seqimage::kOpLength, static_cast<uint32_t>(rule));
    auto facingFrom = [this, rule](uint32_t x, uint32_t y) {
        wr8(seqimage::kWorkPointX, x);
        wr8(seqimage::kWorkPointY, y);
        computeFacing(rule & kFacingRuleMask);
        return static_cast<int32_t>(rd8(seqimage::kFacingResult));
    };
    actOn(
        *work, seqgroup::kListOtherTargets,
        [&](int u) {
            wr16(seqimage::kWorkUnit, static_cast<uint32_t>(u));
            work->unitFacing[u] = facingFrom(static_cast<uint32_t>(unitScreenX(u)), static_cast<uint32_t>(unitScreenY(u)));
        },
        [&](int i) {
            work->lateObjectFacing[i] = facingFrom(static_cast<uint32_t>(work->lateObjectX[i]) & 0xFF,
                                                   static_cast<uint32_t>(work->lateObjectY[i]) & 0xFF);
        });
    advanceSequencePc(2);
}

// The link table has a place for each unit 0-10 and late slot 0-7; a list
// entry without a unit (255) or a late slot past 7 links nothing.
void SceneBattle::seqOpLinkLateObject(int op) {
    using namespace bdisplay;
    const int b = readSequenceByte(1);
    const uint32_t unit = static_cast<uint32_t>(work->slotUnit(b)) & 0xFF;
    if (b < BattleWork::kSlotUnits) wr8(ul::kLinkedUnit + static_cast<uint32_t>(b), unit);
    const uint32_t late = static_cast<uint32_t>(work->currentLateSlot) & 0xFF;
    if (unit < static_cast<uint32_t>(BattleWork::kUnits) && late < static_cast<uint32_t>(BattleWork::kLateSlots)) {
        work->lateUnitLinks[unit + BattleWork::kUnits * late] =
            static_cast<int32_t>((late & kLinkSlotMask) | (op == kLinkInFrontOp ? kLinkInFront : kLinkBehind));
    }
    advanceSequencePc(2);
}

// The direction of a list entry without a unit, or of a late object past
// 7, reads as 0.
void SceneBattle::seqOpCopyDirection(int) {
    using namespace bdisplay;
    const int s = readSequenceByte(1);
    uint32_t d = 0;
    if (s < kUnitSources) {
        const int32_t u = work->slotUnit(s);
        if (isUnit(u)) d = rd8(unitDirection(static_cast<int>(u)));
    } else if (s - kUnitSources < BattleWork::kLateSlots) {
        d = rd8(lateDirection(s - kUnitSources));
    }
    actOn(*work, seqgroup::kListFromPartners, [&](int u) { wr8(unitDirection(u), d); }, [&](int i) { wr8(lateDirection(i), d); });
    work->sequenceContinue = 1;
    advanceSequencePc(2);
}

void SceneBattle::seqOpPointDirection(int) {
    using namespace bdisplay;
    const int a = readSequenceByte(1);
    const int b = readSequenceByte(2);
    wr8(ul::kAimKind, static_cast<uint32_t>(a));
    computeTargetPoint(b);
    wr8(ul::kAimPointX, rd8(seqimage::kTargetX));
    wr8(ul::kAimPointY, rd8(seqimage::kTargetY));
    computeTargetPoint(a);
    wr8(battleimage::kPointX1, rd8(seqimage::kTargetX));
    wr8(battleimage::kPointY1, rd8(seqimage::kTargetY));
    wr8(battleimage::kPointX2, rd8(ul::kAimPointX));
    wr8(battleimage::kPointY2, rd8(ul::kAimPointY));
    bframe::directionBetweenPoints(*this);
    const uint32_t d = rd8(battleimage::kPointDirection);
    actOn(*work, seqgroup::kListFromPartners, [&](int u) { wr8(unitDirection(u), d); }, [&](int i) { wr8(lateDirection(i), d); });
    work->sequenceContinue = 1;
    advanceSequencePc(3);
}

void SceneBattle::seqOpTurnDirection(int) {
    using namespace bdisplay;
    const uint32_t step = static_cast<uint32_t>(readSequenceByte(1));
    auto turn = [this, step](uint32_t at) { wr8(at, rd8(at) + step); };
    actOn(*work, seqgroup::kListFromPartners, [&](int u) { turn(unitDirection(u)); }, [&](int i) { turn(lateDirection(i)); });
    work->sequenceContinue = 1;
    advanceSequencePc(2);
}

void SceneBattle::seqOpSetDirection(int) {
    using namespace bdisplay;
    const uint32_t v = static_cast<uint32_t>(readSequenceByte(1));
    actOn(*work, seqgroup::kListOtherTargets, [&](int u) { wr8(unitDirection(u), v); }, [&](int i) { wr8(lateDirection(i), v); });
    advanceSequencePc(2);
}

void SceneBattle::seqOpStartAfterimages(int op) {
    constexpr int kStartOp = 0xA4;
    if (op == kStartOp) {
        wr8(unitlook::kAfterimageArgA, static_cast<uint32_t>(readSequenceByte(1)));
        wr8(unitlook::kAfterimageArgB, static_cast<uint32_t>(readSequenceByte(2)));
        setAfterimages(bdisplay::kAfterimagesOn);
        advanceSequencePc(3);
    } else {
        setAfterimages(bdisplay::kAfterimagesOff);
        advanceSequencePc(1);
    }
}

// Trails of the slot's units from op 0xA4's operands: every trail position
// starts at the unit. An early slot's unit trails at an interval of at
// least 4 and an even one; the units of slot 4 at p2 + 1 on even frames
// and p2 on odd ones.
void SceneBattle::setAfterimages(uint32_t mode) {
    using namespace bdisplay;
    const uint32_t p1 = rd8(ul::kAfterimageArgA);
    const uint32_t p2 = rd8(ul::kAfterimageArgB);
    const uint32_t oddFrame = rd8(battleimage::kFrameCount) & 1;
    auto start = [&](int u, uint32_t interval) {
        const uint32_t uu = static_cast<uint32_t>(u);
        wr8(ul::kAfterimageParameter + uu, p1);
        wr8(ul::kAfterimageInterval + uu, interval);
        wr8(ul::kAfterimageStep + uu, 2 - oddFrame);
        wr8(ul::kAfterimageCountdown + uu, 2 - oddFrame);
        const uint32_t x = rd8(battleimage::kUnitScreenX + uu);
        const uint32_t y = rd8(battleimage::kUnitScreenY + uu);
        for (uint32_t k = 0; k < static_cast<uint32_t>(ul::kTrailEntries); ++k) {
            wr8(ul::kTrail + k * ul::kTrailEntryStride + uu, x);
            wr8(ul::kTrail + k * ul::kTrailEntryStride + ul::kTrailYOffset + uu, y);
        }
        work->afterimageMode[u] = static_cast<int32_t>(mode);
    };
    const int slot = work->currentSlot;
    if (seqgroup::isEarlySlot(slot)) {
        const int u = earlyUnit(*work);
        if (u >= 0) start(u, p2 < kAfterimageMinInterval ? kAfterimageMinInterval : (p2 & 1) != 0 ? p2 + 1 : p2);
    } else if (!seqgroup::isLateSlot(slot)) {
        forEachListUnit(*work, seqgroup::kListOtherTargets, [&](int u) { start(u, oddFrame == 0 ? p2 + 1 : p2); });
    }
}

// Ops 0xC4 and 0xC5 (target 0) step the height offset by s each frame and
// complete only on an exact match: a step that passes the target wraps
// round the byte before it can meet it.
void SceneBattle::seqOpStepHeight(int op) {
    constexpr int kToZeroOp = 0xC5;
    const bool toZero = op == kToZeroOp;
    const uint32_t target = toZero ? 0 : static_cast<uint32_t>(readSequenceByte(1));
    const uint32_t step = static_cast<uint32_t>(readSequenceByte(toZero ? 1 : 2));
    const int length = toZero ? 2 : 3;
    const int slot = work->currentSlot;
    auto height = [](int u) { return unitlook::kHeightOffset + static_cast<uint32_t>(u); };
    if (seqgroup::isLateSlot(slot)) {
        advanceSequencePc(length);
        return;
    }
    if (seqgroup::isEarlySlot(slot)) {
        const int u = bdisplay::earlyUnit(*work);
        if (u < 0) return;
        if (rd8(height(u)) == target) {
            advanceSequencePc(length);
        } else {
            wr8(height(u), rd8(height(u)) + step);
        }
        return;
    }
    bool reached = false;
    seqgroup::forEachListUnit(*work, seqgroup::kListOtherTargets, [&](int u) {
        if (reached) return;
        if (rd8(height(u)) == target) {
            reached = true;
        } else {
            wr8(height(u), rd8(height(u)) + step);
        }
    });
    if (reached) advanceSequencePc(length);
}

void SceneBattle::seqOpMarkOn(int) {
    setUnitMarks(1);
    advanceSequencePc(1);
}

void SceneBattle::seqOpMarkOff(int) {
    setUnitMarks(0);
    advanceSequencePc(1);
}

void SceneBattle::setUnitMarks(int32_t on) {
    const int slot = work->currentSlot;
    if (seqgroup::isEarlySlot(slot)) {
        const int u = bdisplay::earlyUnit(*work);
        if (u >= 0) work->unitMarkOn[u] = on;
    } else if (!seqgroup::isLateSlot(slot)) {
        seqgroup::forEachListUnit(*work, seqgroup::kListFromPartners, bdisplay::kMarkListLimit, [&](int u) { work->unitMarkOn[u] = on; });
    }
}

void SceneBattle::seqOpSetDisplayFlags(int) {
    using namespace bdisplay;
    const uint32_t v = static_cast<uint32_t>(readSequenceByte(1));
    actOn(
        *work, seqgroup::kListOtherTargets, [&](int u) { wr8(ul::kUnitDisplayFlags + static_cast<uint32_t>(u), v); },
        [&](int i) { wr8(ul::kLateDisplayFlags + static_cast<uint32_t>(i), v); });
    advanceSequencePc(2);
}

// The byte after op 0xDA is read and not used; the op is one byte long.
void SceneBattle::seqOpRestoreDisplayFlags(int) {
    using namespace bdisplay;
    readSequenceByte(1);
    actOn(
        *work, seqgroup::kListOtherTargets,
        [&](int u) { wr8(ul::kUnitDisplayFlags + static_cast<uint32_t>(u), rd8(ul::kUnitDefaultFlags + static_cast<uint32_t>(u))); },
        [&](int i) { wr8(ul::kLateDisplayFlags + static_cast<uint32_t>(i), rd8(ul::kLateDefaultFlags + static_cast<uint32_t>(i))); });
    advanceSequencePc(1);
}
