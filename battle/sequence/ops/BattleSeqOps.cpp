// The sequence ops that steer a script: ending a slot or the sequence,
// waits, the one-level call and return, waiting for a value, the sequence
// variables and registers, the point register and point slots, late-object
// anchors, late-slot counters, palette-cycle gates and the event hold byte.
#include <cstdint>

#include "battle/BattleImageAddresses.h"
#include "battle/SceneBattle.h"
#include "battle/sequence/BattleSequence.h"
#include "battle/sequence/BattleSequenceAddresses.h"
#include "battle/sequence/BattleTargetPoints.h"
#include "battle/sequence/ops/BattleSeqOps.h"
#include "core/map/Work23000.h"
#include "core/map/Work28000.h"
#include "core/map/Work2A000.h"
#include "core/map/Work2E000.h"
#include "core/state/BattleWork.h"

namespace bseqops {

// Handlers for the ops that steer a sequence script. Each is called with the PC still on its op
// byte, reads its operands with readSequenceByte at offsets from 1, changes the byte memory behind
// rd8 and wr8 or the fields of BattleWork, and then advances the PC by the op's whole length. An
// op that has to wait, or that ends its slot, returns without advancing, so the PC stays on it.
// Setting sequenceContinue lets the slot go on to its next op in the same frame; handlers that
// leave it alone do not ask for that. Target points pass through the shared bytes kTargetX and
// kTargetY, which computeTargetPoint fills and the handler must copy before the next computation.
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
// This is a base for subtraction and not itself a point slot op, since 0x41 copies a variable:
// 0x45 - 0x41 = 4 and 0x46 - 0x41 = 5.
constexpr int kSecondPointSlotOp = 0x41;    // 0x45, 0x46: point slots 4, 5
constexpr int kHighPointSlotOps = 0x45;
constexpr int kActionFlagYLimit = 224;      // with the action flag a point lower on screen becomes 0
constexpr int kLateCounterMask = 7;

}  // namespace bseqops

namespace {

// The mask keeps the address within the 256 bytes from kVariables.
uint32_t seqVariable(int x) { return seqimage::kVariables + static_cast<uint32_t>(x & 0xFF); }

}  // namespace

// Clears only the active byte and leaves the PC where it is; seqOpEndUnlessTarget ends its slot
// through here too.
void bseq::seqOpEndSlot(SceneBattle& b, int) { b.wr8(seqimage::kSlotActive + static_cast<uint32_t>(b.work->currentSlot & 0xFF), 0); }

// The sequence finishes only once no results are showing; until then the op
// is met again every frame.
void bseq::seqOpFinish(SceneBattle& b, int) {
    // Neither outcome moves the PC.
    if (b.work->resultsShowing == 0) ++b.work->sequenceFinished;
}

// Only a late slot gets an anchor; in an early slot the op is stepped over and changes none.
void bseq::seqOpAttachLateObject(SceneBattle& b, int) {
    const int n = bseq::readSequenceByte(b, 1);
    if (b.work->currentSlot >= bseqops::kFirstLateSlot) {
        // Operands 0-8 pick a unit from the slot list, higher ones a late object: 11 gives (11 -
        // 9) | 0x40 = 0x42, late object 2. A unit value of -1 would become 0xFF, the same byte as
        // kNoAnchor.
        const uint32_t anchor = n < bseqops::kListEntriesForAnchor ? static_cast<uint32_t>(b.work->slotUnit(n)) & 0xFF
                                                                   : static_cast<uint32_t>(n - bseqops::kListEntriesForAnchor) | bseqops::kAnchorToObject;
        b.wr8(seqimage::kLateAnchors + static_cast<uint32_t>(b.work->currentLateSlot & 0xFF), anchor);
    }
    bseq::advanceSequencePc(b, 2);
    b.work->sequenceContinue = 1;
}

// The operand itself is the index of the anchor to clear, so unlike attaching this works from an
// early slot and on another slot's object.
void bseq::seqOpDetachLateObject(SceneBattle& b, int) {
    b.wr8(seqimage::kLateAnchors + static_cast<uint32_t>(bseq::readSequenceByte(b, 1)), bseqops::kNoAnchor);
    bseq::advanceSequencePc(b, 2);
    b.work->sequenceContinue = 1;
}

// One return record a slot: a call inside a called routine overwrites it.
void bseq::seqOpCall(SceneBattle& b, int) {
    const uint32_t n = static_cast<uint32_t>(bseq::readSequenceByte(b, 1));
    const uint32_t record = seqimage::kReturnRecords + static_cast<uint32_t>(b.work->currentSlotRecord);
    // The PC still points at the call, so 2 skips the op byte and its operand. The return place
    // has to be saved before the PC, bank and mode are overwritten below.
    const uint32_t back = b.rd16(seqimage::kPcLow) + 2;
    uint32_t bankMode = b.rd16(seqimage::kBank);
    // Bank and mode are read as one word with the bank in the low byte, so adding 1 moves to the
    // next bank. A call at 0xFFFE gives 0x10000: the record gets PC 0x0000 and the bank after the
    // current one.
    if (back > 0xFFFF) ++bankMode;
    b.wr16(record, back);
    b.wr16(record + 2, bankMode);
    // Table entries are two bytes wide and the operand's top bit is ignored: 0x83 selects entry 3,
    // at kCallTable + 6.
    b.wr16(seqimage::kPcLow, b.rd16(seqimage::kCallTable + 2 * (n & bseqops::kCallTableMask)));
    b.wr8(seqimage::kBank, bseqops::kCallBank);
    b.wr8(seqimage::kMode, bseqops::kModeImage);
    b.work->sequenceContinue = 1;
}

// Takes back the four-byte record seqOpCall wrote: PC in bytes 0-1, bank in byte 2, mode in byte
// 3. The record is read but not cleared.
void bseq::seqOpReturn(SceneBattle& b, int) {
    const uint32_t record = seqimage::kReturnRecords + static_cast<uint32_t>(b.work->currentSlotRecord);
    b.wr16(seqimage::kPcLow, b.rd16(record));
    uint32_t bank = b.rd8(record + 2);
    uint32_t mode = b.rd8(record + 3);
    if (bank == bseqops::kSavedScriptBank) {
        bank = bseqops::kImageBankLow;
        mode = bseqops::kModeImage;
    }
    b.wr8(seqimage::kBank, bank);
    b.wr8(seqimage::kMode, mode);
    b.work->sequenceContinue = 1;
}

// The PC moves past the op at once, so the slot resumes with the following op when its wait is
// over.
void bseq::seqOpWait(SceneBattle& b, int) {
    b.wr8(seqimage::kSlotWait + static_cast<uint32_t>(b.work->currentSlot & 0xFF), static_cast<uint32_t>(bseq::readSequenceByte(b, 1)));
    bseq::advanceSequencePc(b, 2);
}

// With y at 0 this acts as a full return, otherwise it is a one-byte step. seqOpPointPlusOffset
// can produce that 0 when the action flag is set and the point lies below the limit.
void bseq::seqOpReturnUnlessPointY(SceneBattle& b, int op) {
    if (b.rd8(seqimage::kPointRegisterY) != 0) {
        bseq::advanceSequencePc(b, 1);
        return;
    }
    bseq::seqOpReturn(b, op);
}

// Operand 1 names the variable and operand 2 is what compareSequenceByte tests it against. While
// the test fails the PC stays here and the comparison is made afresh each time the op is met.
void bseq::seqOpWaitVariable(SceneBattle& b, int) {
    if (!bseq::compareSequenceByte(b, static_cast<int>(b.rd8(seqVariable(bseq::readSequenceByte(b, 1)))), 2)) return;
    bseq::advanceSequencePc(b, 3);
    b.work->sequenceContinue = 1;
}

void bseq::seqOpWaitRegisterA(SceneBattle& b, int) {
    if (!bseq::compareSequenceByte(b, static_cast<int>(b.rd8(seqimage::kRegisterA)), 1)) return;
    bseq::advanceSequencePc(b, 2);
    b.work->sequenceContinue = 1;
}

void bseq::seqOpWaitRegisterB(SceneBattle& b, int) {
    if (!bseq::compareSequenceByte(b, static_cast<int>(b.rd8(seqimage::kRegisterB)), 1)) return;
    bseq::advanceSequencePc(b, 2);
    b.work->sequenceContinue = 1;
}

// A number past the list counts as a target that is not there. Ending the
// slot also ends its frame: the PC stays on this op, so going on would run
// it again at once.
void bseq::seqOpEndUnlessTarget(SceneBattle& b, int op) {
    const int n = bseq::readSequenceByte(b, 1);
    // The range test comes first so that a number past the list is never used as an index.
    const bool missing = n >= BattleWork::kOtherTargets || (b.work->otherTargets()[n] & bseqops::kMissingTarget) != 0;
    if (missing) {
        bseq::seqOpEndSlot(b, op);
        return;
    }
    bseq::advanceSequencePc(b, 2);
    b.work->sequenceContinue = 1;
}

void bseq::seqOpRaiseEventHold(SceneBattle& b, int) {
    if (b.rd8(battleimage::kBattleEventId) == bseqops::kEventHoldOverlayEvent) {
        // The overlay flag takes the hold byte's value from before this op, so it must be read
        // before the write below. Starting from a cleared hold, the first raise gives 0 and a
        // second one without a clear between them gives 1.
        b.screen.deadHiddenOutsideOverlay = b.rd8(seqimage::kEventHold) != 0 ? 1 : 0;
    }
    b.wr8(seqimage::kEventHold, 1);
    bseq::advanceSequencePc(b, 1);
}

void bseq::seqOpClearEventHold(SceneBattle& b, int) {
    b.wr8(seqimage::kEventHold, 0);
    bseq::advanceSequencePc(b, 1);
}

void bseq::seqOpSetVariable(SceneBattle& b, int) {
    b.wr8(seqVariable(bseq::readSequenceByte(b, 1)), static_cast<uint32_t>(bseq::readSequenceByte(b, 2)));
    bseq::advanceSequencePc(b, 3);
    b.work->sequenceContinue = 1;
}

void bseq::seqOpSetRegister(SceneBattle& b, int op) {
    constexpr int kSetRegisterA = 0x31;
    b.wr8(op == kSetRegisterA ? seqimage::kRegisterA : seqimage::kRegisterB, static_cast<uint32_t>(bseq::readSequenceByte(b, 1)));
    bseq::advanceSequencePc(b, 2);
    b.work->sequenceContinue = 1;
}

// The computed point is copied into the point register because the target bytes are overwritten by
// the next op that computes a point.
void bseq::seqOpPointFromKind(SceneBattle& b, int) {
    bseq::computeTargetPoint(b, bseq::readSequenceByte(b, 1));
    b.wr8(seqimage::kPointRegisterX, b.rd8(seqimage::kTargetX));
    b.wr8(seqimage::kPointRegisterY, b.rd8(seqimage::kTargetY));
    bseq::advanceSequencePc(b, 2);
}

void bseq::seqOpStepVariable(SceneBattle& b, int op) {
    constexpr int kIncrementVariable = 0x34;
    const uint32_t at = seqVariable(bseq::readSequenceByte(b, 1));
    // Adding 0xFF counts down by one, as only the low byte is stored: 5 + 0xFF = 0x104 is kept as
    // 4, and 0 wraps to 0xFF.
    b.wr8(at, b.rd8(at) + (op == kIncrementVariable ? 1u : 0xFFu));
    bseq::advanceSequencePc(b, 2);
    b.work->sequenceContinue = 1;
}

void bseq::seqOpStepRegister(SceneBattle& b, int op) {
    // 0x35 A + 1, 0x36 B + 1, 0x38 A - 1, 0x39 B - 1.
    constexpr int kIncrementA = 0x35;
    constexpr int kDecrementA = 0x38;
    const bool registerA = op == kIncrementA || op == kDecrementA;
    // The two increments lie below 0x38 and the two decrements from there on; 0x37 between them
    // steps a variable and has its own handler.
    const bool up = op < kDecrementA;
    const uint32_t at = registerA ? seqimage::kRegisterA : seqimage::kRegisterB;
    b.wr8(at, b.rd8(at) + (up ? 1u : 0xFFu));
    bseq::advanceSequencePc(b, 1);
    b.work->sequenceContinue = 1;
}

void bseq::seqOpAddVariable(SceneBattle& b, int) {
    const uint32_t at = seqVariable(bseq::readSequenceByte(b, 1));
    // The sum wraps at a byte: 200 + 100 = 300 is stored as 44. seqOpAddSignedClamped is the op
    // that stops at the ends instead.
    b.wr8(at, b.rd8(at) + static_cast<uint32_t>(bseq::readSequenceByte(b, 2)));
    bseq::advanceSequencePc(b, 3);
    b.work->sequenceContinue = 1;
}

void bseq::seqOpAddToA(SceneBattle& b, int) {
    b.wr8(seqimage::kRegisterA, b.rd8(seqimage::kRegisterA) + static_cast<uint32_t>(bseq::readSequenceByte(b, 1)));
    bseq::advanceSequencePc(b, 2);
    b.work->sequenceContinue = 1;
}

void bseq::seqOpAddVariableToA(SceneBattle& b, int) {
    b.wr8(seqimage::kRegisterA, b.rd8(seqimage::kRegisterA) + b.rd8(seqVariable(bseq::readSequenceByte(b, 1))));
    bseq::advanceSequencePc(b, 2);
    b.work->sequenceContinue = 1;
}

void bseq::seqOpStorePointSlot(SceneBattle& b, int op) {
    // The six slots are reached by two separate op ranges, because 0x41-0x44 do other work: 0x3F
    // gives slot 2 and 0x46 gives slot 5, whose x and y lie at kPointSlots + 10 and + 11.
    const int k = op < bseqops::kHighPointSlotOps ? op - bseqops::kFirstPointSlotOp : op - bseqops::kSecondPointSlotOp;
    bseq::computeTargetPoint(b, bseq::readSequenceByte(b, 1));
    const uint32_t slot = seqimage::kPointSlots + 2 * static_cast<uint32_t>(k);
    b.wr8(slot, b.rd8(seqimage::kTargetX));
    b.wr8(slot + 1, b.rd8(seqimage::kTargetY));
    bseq::advanceSequencePc(b, 2);
    b.work->sequenceContinue = 1;
}

// Operand 1 is the source and operand 2 the destination.
void bseq::seqOpCopyVariable(SceneBattle& b, int) {
    b.wr8(seqVariable(bseq::readSequenceByte(b, 2)), b.rd8(seqVariable(bseq::readSequenceByte(b, 1))));
    bseq::advanceSequencePc(b, 3);
    b.work->sequenceContinue = 1;
}

void bseq::seqOpStoreA(SceneBattle& b, int) {
    b.wr8(seqVariable(bseq::readSequenceByte(b, 1)), b.rd8(seqimage::kRegisterA));
    bseq::advanceSequencePc(b, 2);
    b.work->sequenceContinue = 1;
}

void bseq::seqOpPointPlusOffset(SceneBattle& b, int) {
    bseq::computeTargetPoint(b, bseq::readSequenceByte(b, 1));
    const uint32_t x = (b.rd8(seqimage::kTargetX) + static_cast<uint32_t>(bseq::readSequenceByte(b, 2))) & 0xFF;
    // Offsets work as signed bytes through the wrap: 0xF8 moves 8 up. The mask must come before
    // the limit test: 200 + 100 wraps to 44 and is kept, while 10 + 0xEC = 246 is above 224 and
    // becomes 0 under the action flag.
    uint32_t y = (b.rd8(seqimage::kTargetY) + static_cast<uint32_t>(bseq::readSequenceByte(b, 3))) & 0xFF;
    if (b.work->actionFlag != 0 && y > bseqops::kActionFlagYLimit) y = 0;
    b.wr8(seqimage::kPointRegisterX, x);
    b.wr8(seqimage::kPointRegisterY, y);
    bseq::advanceSequencePc(b, 4);
    b.work->sequenceContinue = 1;
}

// A late slot takes its object's position, an early slot its unit's. Only the early case also
// writes kWorkUnit; a late slot leaves the previous value there.
void bseq::seqOpPointFromSlotUnit(SceneBattle& b, int) {
    if (b.work->currentSlot >= bseqops::kFirstLateSlot) {
        const int i = b.work->currentLateSlot & (BattleWork::kLateSlots - 1);
        b.wr8(seqimage::kPointRegisterX, static_cast<uint32_t>(b.work->lateObjectX[i]) & 0xFF);
        b.wr8(seqimage::kPointRegisterY, static_cast<uint32_t>(b.work->lateObjectY[i]) & 0xFF);
    } else {
        const int32_t u = b.work->slotUnit(b.work->currentSlot);
        b.wr8(seqimage::kPointRegisterX, static_cast<uint32_t>(bseq::unitScreenX(b, u)));
        b.wr8(seqimage::kPointRegisterY, static_cast<uint32_t>(bseq::unitScreenY(b, u)));
        b.wr16(seqimage::kWorkUnit, static_cast<uint32_t>(u) & 0xFFFF);
    }
    bseq::advanceSequencePc(b, 1);
}

void bseq::seqOpAddSignedClamped(SceneBattle& b, int) {
    const uint32_t at = seqVariable(bseq::readSequenceByte(b, 1));
    // The operand is read as signed, so 0xF0 means -16. The sum is held in an int so that it can
    // leave the byte range before clamping: 10 - 16 becomes 0, and 250 + 10 becomes 255.
    int sum = static_cast<int>(b.rd8(at)) + static_cast<int8_t>(bseq::readSequenceByte(b, 2));
    if (sum < 0) sum = 0;
    if (sum > 0xFF) sum = 0xFF;
    b.wr8(at, static_cast<uint32_t>(sum));
    bseq::advanceSequencePc(b, 3);
    b.work->sequenceContinue = 1;
}

void bseq::seqOpSwapRegisters(SceneBattle& b, int op) {
    // 0x4A and 0x4D swap A with B, 0x4E with the point's x, 0x4F with its y.
    constexpr int kSwapWithX = 0x4E;
    constexpr int kSwapWithY = 0x4F;
    const uint32_t other = op == kSwapWithX ? seqimage::kPointRegisterX : op == kSwapWithY ? seqimage::kPointRegisterY : seqimage::kRegisterB;
    // A is held first because the next write replaces it.
    const uint32_t held = b.rd8(seqimage::kRegisterA);
    b.wr8(seqimage::kRegisterA, b.rd8(other));
    b.wr8(other, held);
    bseq::advanceSequencePc(b, 1);
    b.work->sequenceContinue = 1;
}

void bseq::seqOpSkipOperand(SceneBattle& b, int) { bseq::advanceSequencePc(b, 2); }

void bseq::seqOpCloseGate(SceneBattle& b, int op) {
    constexpr int kFirstGateOp = 0x65;
    // Ops 0x65-0x68 count up from gate 0, so 0x67 closes gate 2. Masking works as a range limit
    // only while the channel count is a power of two.
    b.work->sequenceGates[(op - kFirstGateOp) & (BattleWork::kPaletteCycleChannels - 1)] = 0;
    bseq::advanceSequencePc(b, 1);
    b.work->sequenceContinue = 1;
}

void bseq::seqOpStopFlashRotation(SceneBattle& b, int) {
    b.wr8(seqimage::kFlashRotation, 0);
    b.wr8(seqimage::kFlashRotationCount, 0);
    bseq::advanceSequencePc(b, 1);
}

// 0x6E counts every late-slot counter up, 0x6F clears them all, 0x70 counts
// up the running late slot's and 0x71 clears it. An early slot reaches the
// counter of the last late slot that ran.
void bseq::seqOpLateCounters(SceneBattle& b, int op) {
    constexpr int kCountAll = 0x6E;
    constexpr int kClearAll = 0x6F;
    constexpr int kCountOne = 0x70;
    int32_t* counters = b.work->lateSlotCounters;
    if (op == kCountAll) {
        for (int i = BattleWork::kLateSlots - 1; i >= 0; --i) ++counters[i];
    } else if (op == kClearAll) {
        for (int i = 0; i < BattleWork::kLateSlots; ++i) counters[i] = 0;
    } else {
        // The mask keeps the index within 0-7 whatever the late slot number holds.
        int32_t& one = counters[(b.work->currentLateSlot & 0xFFFF) & bseqops::kLateCounterMask];
        one = op == kCountOne ? one + 1 : 0;
    }
    bseq::advanceSequencePc(b, 1);
}

// 0x81-0x84 keep point slots 0-3 on a target kind, 0x47 and 0x48 slots 4
// and 5.
void bseq::seqOpSetTrackedPoint(SceneBattle& b, int op) {
    constexpr int kFirstTrackedOp = 0x81;
    constexpr int kTrackedSlot4Op = 0x47;
    constexpr int kTrackedSlot4 = 4;
    // 0x84 gives slot 3 and 0x48 gives slot 5. The 0x81 range is tested first because it lies
    // above the other one.
    const int k = op >= kFirstTrackedOp ? op - kFirstTrackedOp : kTrackedSlot4 + (op - kTrackedSlot4Op);
    // The kind is stored one higher than the operand: kind 0 is kept as 1, and operand 0xFF wraps
    // to 0. Code that reads trackedPointKinds has to allow for this shift.
    b.work->trackedPointKinds[k] = (bseq::readSequenceByte(b, 1) + 1) & 0xFF;
    bseq::advanceSequencePc(b, 2);
}
