// Opcodes of the interpreter itself: calls between objects and the return
// of levels, jumps, yields and halts, budget raises and the no-effect
// opcodes.
#include "core/state/CommonData.h"
#include "core/state/PlayData.h"
#include "field/context/FieldContext.h"
#include "field/script/AtelInterpreter.h"
#include "field/script/AtelObjectFields.h"
#include "field/script/ops/AtelOpcodeLengths.h"
#include "field/script/ops/AtelOps.h"

namespace atelops {

namespace {

constexpr int kFirstSlotOpcode = 0x05;  // 05-07 take a party-slot operand instead of an object
constexpr int kCallPartySlots = 3;

// The object operand of a call opcode: the operand itself, or the object in
// party slot operand / 2 (0x80 when the slot is empty or out of range).
int callTarget(AtelInterpreter& in) {
    const int operand = in.operandByte(1);
    if (in.opcode < kFirstSlotOpcode) return operand;
    const int slot = operand >> 1;
    return slot < kCallPartySlots ? in.context.playData->partyObjects[slot] & 0xFF : kNoObject;
}

bool isSelf(AtelInterpreter& in, int operand) { return (operand & 0x7E) == (in.currentOperand & 0x7E); }

int levelOf(const AtelObject& o) { return o.v[atelword::kPriorityLevel] & (atelword::kLevels - 1); }

}  // namespace

// The base level has nothing beneath it to return to, so the object stays on the opcode. Otherwise
// next is read from the object's script position only after returnFromLevel has run.
void returnOp(AtelInterpreter& in) {
    AtelObject& o = in.current();
    if (levelOf(o) == atelword::kBaseLevel) {
        in.stayAndYield();
        return;
    }
    in.returnFromLevel(o);
    in.next = static_cast<uint16_t>(o.v[atelword::kScriptPos]);
    in.setContinue(true);
}

// The script moves on whatever becomes of the call; callWhenFreeOp is the one that retries.
void callOp(AtelInterpreter& in) {
    const int target = callTarget(in);
    in.advance(3);
    in.call(target, in.operandByte(2));
}

void callWhenFreeOp(AtelInterpreter& in) {
    const int target = callTarget(in);
    const int fp = in.operandByte(2);
    if ((target & 0x80) != 0 || !AtelInterpreter::isRun(in.object(target))) {
        in.advance(3);
        return;
    }
    const AtelObject& o = in.object(target);
    // The high four bits of fp are the level asked for, and a lower number is more urgent. With fp
    // 0x35 a target at level 5 is called, while one at level 3 or 2 keeps the caller waiting here.
    if (!in.acceptsCalls(o) || levelOf(o) <= (fp >> 4)) {
        in.stayAndYield();
        return;
    }
    in.advance(3);
    in.call(target, fp);
}

// Runs over several visits to the same opcode, with kCallWaiting telling them apart. The first
// accepted visit makes the call and sets the flag; later visits wait until the target's level
// number is above the called one, then clear the flag and advance. A target that is gone or no
// longer run also ends the wait, which would otherwise hold the caller forever.
void callAndWaitOp(AtelInterpreter& in) {
    const int target = callTarget(in);
    const int fp = in.operandByte(2);
    AtelObject& self = in.current();
    const bool none = (target & 0x80) != 0 || !AtelInterpreter::isRun(in.object(target));
    if (self.v[atelword::kCallWaiting] != 0) {
        if (none || levelOf(in.object(target)) > (fp >> 4)) {
            self.v[atelword::kCallWaiting] = 0;
            in.advance(3);
        } else {
            in.stayAndYield();
        }
        return;
    }
    if (none) {
        in.next = static_cast<uint16_t>(in.position + 3);  // the continue flag stays as it was
        return;
    }
    const AtelObject& o = in.object(target);
    // Set before the checks so that a refused call and a made one both leave the caller on this
    // opcode. After a refusal the flag is still 0, so the next visit tries again.
    in.stayAndYield();
    if (!in.acceptsCalls(o) || levelOf(o) <= (fp >> 4) || (fp >> 4) >= atelword::kLevels) return;
    self.v[atelword::kCallWaiting] = 1;
    in.call(target, fp);
}

void refuseCallsOp(AtelInterpreter& in) {
    in.current().v[atelword::kRefuseCalls] = 1;
    in.advance(1);
}

void acceptCallsOp(AtelInterpreter& in) {
    in.current().v[atelword::kRefuseCalls] = 0;
    in.advance(1);
}

void jumpForwardOp(AtelInterpreter& in) { in.jumpForward(1); }

void jumpBackOp(AtelInterpreter& in) {
    // The distance counts back from the operand byte, not the opcode: position 0x120 with operand
    // 0x21 goes to 0x100.
    in.next = static_cast<uint16_t>(in.position + 1 - in.operandByte(1));
    in.setContinue(true);
}

void stepValueOp(AtelInterpreter& in) {
    in.stepValues[1] = in.operandByte(1);
    in.advance(2);
}

void skipSixOp(AtelInterpreter& in) { in.advance(7); }
void skipSevenOp(AtelInterpreter& in) { in.advance(8); }
void yieldOp(AtelInterpreter& in) { in.advanceAndYield(1); }
void haltOp(AtelInterpreter& in) { in.stayAndYield(); }

void forceReturnOp(AtelInterpreter& in) {
    const int target = in.operandByte(1);
    in.advance(2);
    if ((target & 0x80) != 0) return;
    AtelObject& o = in.object(target);
    if (levelOf(o) == atelword::kBaseLevel) return;
    in.returnFromLevel(o);
    // An object that forces its own return must resume at the restored position, which replaces
    // the step past this opcode set above.
    if (isSelf(in, target)) in.next = static_cast<uint16_t>(o.v[atelword::kScriptPos]);
}

// Leaves the continue flag as it was, unlike jumpBackOp, which sets it.
void jumpKeepOp(AtelInterpreter& in) { in.next = static_cast<uint16_t>(in.position + 1 + in.operandByte(1)); }

void raiseBudgetOp(AtelInterpreter& in) {
    // Operand 0 still adds 1, and 255 adds 256.
    in.remainingBudget += in.operandByte(1) + 1;
    in.advance(2);
}

void unhandledOp(AtelInterpreter& /*in*/) {}

void pendingOp(AtelInterpreter& in) {
    const int length = atelOpcodeLength(in.opcode);
    // Without a known length the next opcode cannot be found, so the object stays put.
    if (length == 0) {
        in.stayAndYield();
    } else {
        in.advanceAndYield(length);
    }
}

}  // namespace atelops
