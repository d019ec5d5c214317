// The sequence ops that steer a script: ending a slot or the sequence,
// waits, the one-level call and return, waiting for a value, the sequence
// variables and registers, the point register and point slots, late-object
// anchors, late-slot counters, palette-cycle gates and the event hold byte.
#include <cstdint>

#include "battle/BattleImageAddresses.h"
#include "battle/SceneBattle.h"
#include "battle/sequence/BattleSequenceAddresses.h"
#include "core/state/BattleWork.h"

namespace bseqops {

constexpr int kFirstLateSlot = 8;
constexpr int kListEntriesForAnchor = 9;  // performers, first target, other targets 0-4
constexpr uint32_t kAnchorToObject = 0x40;  // anchor byte: a late object instead of a unit
constexpr uint32_t kNoAnchor = 0xFF;
constexpr uint32_t kCallTableMask = 0x7F;   // 128 entries
constexpr uint32_t kCallBank = 4;
constexpr uint32_t kModeImage = 0;
constexpr uint32_t kSavedScriptBank = 0xCD;  // comes back as image bank 3
constexpr uint32_t kImageBankLow = 3;
constexpr int kEventHoldOverlayEvent = 8;   // the battle event during which op 0x2D also sets the overlay
constexpr uint8_t kMissingTarget = 0x80;
constexpr int kFirstPointSlotOp = 0x3D;     // 0x3D-0x40: point slots 0-3
constexpr int kSecondPointSlotOp = 0x41;    // 0x45, 0x46: point slots 4, 5
constexpr int kHighPointSlotOps = 0x45;
constexpr int kActionFlagYLimit = 224;      // with the action flag a point lower on screen becomes 0
constexpr int kLateCounterMask = 7;

}  // namespace bseqops

namespace {

uint32_t seqVariable(int x) { return seqimage::kVariables + static_cast<uint32_t>(x & 0xFF); }

}  // namespace

void SceneBattle::seqOpEndSlot(int) { wr8(seqimage::kSlotActive + static_cast<uint32_t>(work->currentSlot & 0xFF), 0); }

// The sequence finishes only once no results are showing; until then the op
// is met again every frame.
void SceneBattle::seqOpFinish(int) {
    if (work->resultsShowing == 0) ++work->sequenceFinished;
}

void SceneBattle::seqOpAttachLateObject(int) {
    const int n = readSequenceByte(1);
    if (work->currentSlot >= bseqops::kFirstLateSlot) {
        const uint32_t anchor = n < bseqops::kListEntriesForAnchor ? static_cast<uint32_t>(work->slotUnit(n)) & 0xFF
                                                                   : static_cast<uint32_t>(n - bseqops::kListEntriesForAnchor) | bseqops::kAnchorToObject;
        wr8(seqimage::kLateAnchors + static_cast<uint32_t>(work->currentLateSlot & 0xFF), anchor);
    }
    advanceSequencePc(2);
    work->sequenceContinue = 1;
}

void SceneBattle::seqOpDetachLateObject(int) {
    wr8(seqimage::kLateAnchors + static_cast<uint32_t>(readSequenceByte(1)), bseqops::kNoAnchor);
    advanceSequencePc(2);
    work->sequenceContinue = 1;
}

// One return record a slot: a call inside a called routine overwrites it.
void SceneBattle::seqOpCall(int) {
    const uint32_t n = static_cast<uint32_t>(readSequenceByte(1));
    const uint32_t record = seqimage::kReturnRecords + static_cast<uint32_t>(work->currentSlotRecord);
    const uint32_t back = rd16(seqimage::kPcLow) + 2;
    uint32_t bankMode = rd16(seqimage::kBank);
    if (back > 0xFFFF) ++bankMode;
    wr16(record, back);
    wr16(record + 2, bankMode);
    wr16(seqimage::kPcLow, rd16(seqimage::kCallTable + 2 * (n & bseqops::kCallTableMask)));
    wr8(seqimage::kBank, bseqops::kCallBank);
    wr8(seqimage::kMode, bseqops::kModeImage);
    work->sequenceContinue = 1;
}

void SceneBattle::seqOpReturn(int) {
    const uint32_t record = seqimage::kReturnRecords + static_cast<uint32_t>(work->currentSlotRecord);
    wr16(seqimage::kPcLow, rd16(record));
    uint32_t bank = rd8(record + 2);
    uint32_t mode = rd8(record + 3);
    if (bank == bseqops::kSavedScriptBank) {
        bank = bseqops::kImageBankLow;
        mode = bseqops::kModeImage;
    }
    wr8(seqimage::kBank, bank);
    wr8(seqimage::kMode, mode);
    work->sequenceContinue = 1;
}

void SceneBattle::seqOpWait(int) {
    wr8(seqimage::kSlotWait + static_cast<uint32_t>(work->currentSlot & 0xFF), static_cast<uint32_t>(readSequenceByte(1)));
    advanceSequencePc(2);
}

void SceneBattle::seqOpReturnUnlessPointY(int op) {
    if (rd8(seqimage::kPointRegisterY) != 0) {
        advanceSequencePc(1);
        return;
    }
    seqOpReturn(op);
}

void SceneBattle::seqOpWaitVariable(int) {
    if (!compareSequenceByte(static_cast<int>(rd8(seqVariable(readSequenceByte(1)))), 2)) return;
    advanceSequencePc(3);
    work->sequenceContinue = 1;
}

void SceneBattle::seqOpWaitRegisterA(int) {
    if (!compareSequenceByte(static_cast<int>(rd8(seqimage::kRegisterA)), 1)) return;
    advanceSequencePc(2);
    work->sequenceContinue = 1;
}

void SceneBattle::seqOpWaitRegisterB(int) {
    if (!compareSequenceByte(static_cast<int>(rd8(seqimage::kRegisterB)), 1)) return;
    advanceSequencePc(2);
    work->sequenceContinue = 1;
}

// A number past the list counts as a target that is not there. Ending the
// slot also ends its frame: the PC stays on this op, so going on would run
// it again at once.
void SceneBattle::seqOpEndUnlessTarget(int op) {
    const int n = readSequenceByte(1);
    const bool missing = n >= BattleWork::kOtherTargets || (work->otherTargets()[n] & bseqops::kMissingTarget) != 0;
    if (missing) {
        seqOpEndSlot(op);
        return;
    }
    advanceSequencePc(2);
    work->sequenceContinue = 1;
}

void SceneBattle::seqOpRaiseEventHold(int) {
    if (rd8(battleimage::kBattleEventId) == bseqops::kEventHoldOverlayEvent) {
        screen.deadHiddenOutsideOverlay = rd8(seqimage::kEventHold) != 0 ? 1 : 0;
    }
    wr8(seqimage::kEventHold, 1);
    advanceSequencePc(1);
}

void SceneBattle::seqOpClearEventHold(int) {
    wr8(seqimage::kEventHold, 0);
    advanceSequencePc(1);
}

void SceneBattle::seqOpSetVariable(int) {
    wr8(seqVariable(readSequenceByte(1)), static_cast<uint32_t>(readSequenceByte(2)));
    advanceSequencePc(3);
    work->sequenceContinue = 1;
}

void SceneBattle::seqOpSetRegister(int op) {
    constexpr int kSetRegisterA = 0x31;
    wr8(op == kSetRegisterA ? seqimage::kRegisterA : seqimage::kRegisterB, static_cast<uint32_t>(readSequenceByte(1)));
    advanceSequencePc(2);
    work->sequenceContinue = 1;
}

void SceneBattle::seqOpPointFromKind(int) {
    computeTargetPoint(readSequenceByte(1));
    wr8(seqimage::kPointRegisterX, rd8(seqimage::kTargetX));
    wr8(seqimage::kPointRegisterY, rd8(seqimage::kTargetY));
    advanceSequencePc(2);
}

void SceneBattle::seqOpStepVariable(int op) {
    constexpr int kIncrementVariable = 0x34;
    const uint32_t at = seqVariable(readSequenceByte(1));
    wr8(at, rd8(at) + (op == kIncrementVariable ? 1u : 0xFFu));
    advanceSequencePc(2);
    work->sequenceContinue = 1;
}

void SceneBattle::seqOpStepRegister(int op) {
    // 0x35 A + 1, 0x36 B + 1, 0x38 A - 1, 0x39 B - 1.
    constexpr int kIncrementA = 0x35;
    constexpr int kDecrementA = 0x38;
    const bool registerA = op == kIncrementA || op == kDecrementA;
    const bool up = op < kDecrementA;
    const uint32_t at = registerA ? seqimage::kRegisterA : seqimage::kRegisterB;
    wr8(at, rd8(at) + (up ? 1u : 0xFFu));
    advanceSequencePc(1);
    work->sequenceContinue = 1;
}

void SceneBattle::seqOpAddVariable(int) {
    const uint32_t at = seqVariable(readSequenceByte(1));
    wr8(at, rd8(at) + static_cast<uint32_t>(readSequenceByte(2)));
    advanceSequencePc(3);
    work->sequenceContinue = 1;
}

void SceneBattle::seqOpAddToA(int) {
    wr8(seqimage::kRegisterA, rd8(seqimage::kRegisterA) + static_cast<uint32_t>(readSequenceByte(1)));
    advanceSequencePc(2);
    work->sequenceContinue = 1;
}

void SceneBattle::seqOpAddVariableToA(int) {
    wr8(seqimage::kRegisterA, rd8(seqimage::kRegisterA) + rd8(seqVariable(readSequenceByte(1))));
    advanceSequencePc(2);
    work->sequenceContinue = 1;
}

void SceneBattle::seqOpStorePointSlot(int op) {
    const int k = op < bseqops::kHighPointSlotOps ? op - bseqops::kFirstPointSlotOp : op - bseqops::kSecondPointSlotOp;
    computeTargetPoint(readSequenceByte(1));
    const uint32_t slot = seqimage::kPointSlots + 2 * static_cast<uint32_t>(k);
    wr8(slot, rd8(seqimage::kTargetX));
    wr8(slot + 1, rd8(seqimage::kTargetY));
    advanceSequencePc(2);
    work->sequenceContinue = 1;
}

void SceneBattle::seqOpCopyVariable(int) {
    wr8(seqVariable(readSequenceByte(2)), rd8(seqVariable(readSequenceByte(1))));
    advanceSequencePc(3);
    work->sequenceContinue = 1;
}

void SceneBattle::seqOpStoreA(int) {
    wr8(seqVariable(readSequenceByte(1)), rd8(seqimage::kRegisterA));
    advanceSequencePc(2);
    work->sequenceContinue = 1;
}

void SceneBattle::seqOpPointPlusOffset(int) {
    computeTargetPoint(readSequenceByte(1));
    const uint32_t x = (rd8(seqimage::kTargetX) + static_cast<uint32_t>(readSequenceByte(2))) & 0xFF;
    uint32_t y = (rd8(seqimage::kTargetY) + static_cast<uint32_t>(readSequenceByte(3))) & 0xFF;
    if (work->actionFlag != 0 && y > bseqops::kActionFlagYLimit) y = 0;
    wr8(seqimage::kPointRegisterX, x);
    wr8(seqimage::kPointRegisterY, y);
    advanceSequencePc(4);
    work->sequenceContinue = 1;
}

void SceneBattle::seqOpPointFromSlotUnit(int) {
    if (work->currentSlot >= bseqops::kFirstLateSlot) {
        const int i = work->currentLateSlot & (BattleWork::kLateSlots - 1);
        wr8(seqimage::kPointRegisterX, static_cast<uint32_t>(work->lateObjectX[i]) & 0xFF);
        wr8(seqimage::kPointRegisterY, static_cast<uint32_t>(work->lateObjectY[i]) & 0xFF);
    } else {
        const int32_t u = work->slotUnit(work->currentSlot);
        wr8(seqimage::kPointRegisterX, static_cast<uint32_t>(unitScreenX(u)));
        wr8(seqimage::kPointRegisterY, static_cast<uint32_t>(unitScreenY(u)));
        wr16(seqimage::kWorkUnit, static_cast<uint32_t>(u) & 0xFFFF);
    }
    advanceSequencePc(1);
}

void SceneBattle::seqOpAddSignedClamped(int) {
    const uint32_t at = seqVariable(readSequenceByte(1));
    int sum = static_cast<int>(rd8(at)) + static_cast<int8_t>(readSequenceByte(2));
    if (sum < 0) sum = 0;
    if (sum > 0xFF) sum = 0xFF;
    wr8(at, static_cast<uint32_t>(sum));
    advanceSequencePc(3);
    work->sequenceContinue = 1;
}

void SceneBattle::seqOpSwapRegisters(int op) {
    // 0x4A and 0x4D swap A with B, 0x4E with the point's x, 0x4F with its y.
    constexpr int kSwapWithX = 0x4E;
    constexpr int kSwapWithY = 0x4F;
    const uint32_t other = op == kSwapWithX ? seqimage::kPointRegisterX : op == kSwapWithY ? seqimage::kPointRegisterY : seqimage::kRegisterB;
    const uint32_t held = rd8(seqimage::kRegisterA);
    wr8(seqimage::kRegisterA, rd8(other));
    wr8(other, held);
    advanceSequencePc(1);
    work->sequenceContinue = 1;
}

void SceneBattle::seqOpSkipOperand(int) { advanceSequencePc(2); }

void SceneBattle::seqOpCloseGate(int op) {
    constexpr int kFirstGateOp = 0x65;
    work->sequenceGates[(op - kFirstGateOp) & (BattleWork::kPaletteCycleChannels - 1)] = 0;
    advanceSequencePc(1);
    work->sequenceContinue = 1;
}

void SceneBattle::seqOpStopFlashRotation(int) {
    wr8(seqimage::kFlashRotation, 0);
    wr8(seqimage::kFlashRotationCount, 0);
    advanceSequencePc(1);
}

// 0x6E counts every late-slot counter up, 0x6F clears them all, 0x70 counts
// up the running late slot's and 0x71 clears it. An early slot reaches the
// counter of the last late slot that ran.
void SceneBattle::seqOpLateCounters(int op) {
    constexpr int kCountAll = 0x6E;
    constexpr int kClearAll = 0x6F;
    constexpr int kCountOne = 0x70;
    int32_t* counters = work->lateSlotCounters;
    if (op == kCountAll) {
        for (int i = BattleWork::kLateSlots - 1; i >= 0; --i) ++counters[i];
    } else if (op == kClearAll) {
        for (int i = 0; i < BattleWork::kLateSlots; ++i) counters[i] = 0;
    } else {
        int32_t& one = counters[(work->currentLateSlot & 0xFFFF) & bseqops::kLateCounterMask];
        one = op == kCountOne ? one + 1 : 0;
    }
    advanceSequencePc(1);
}

// 0x81-0x84 keep point slots 0-3 on a target kind, 0x47 and 0x48 slots 4
// and 5.
void SceneBattle::seqOpSetTrackedPoint(int op) {
    constexpr int kFirstTrackedOp = 0x81;
    constexpr int kTrackedSlot4Op = 0x47;
    constexpr int kTrackedSlot4 = 4;
    const int k = op >= kFirstTrackedOp ? op - kFirstTrackedOp : kTrackedSlot4 + (op - kTrackedSlot4Op);
    work->trackedPointKinds[k] = (readSequenceByte(1) + 1) & 0xFF;
    advanceSequencePc(2);
}
