// The action-sequence op table: one handler and the operand count of every
// op byte 0x00-0xDA, and the dispatch. Ops 0xDB-0xFF have no entry: the
// slot scheduler stops a slot in front of them.
#include "battle/sequence/ops/BattleSeqOpTable.h"

#include "battle/SceneBattle.h"
#include "battle/sequence/ops/BattleMoveToPointOps.h"
#include "battle/sequence/ops/BattleSeqAnimationOps.h"
#include "battle/sequence/ops/BattleSeqColourOps.h"
#include "battle/sequence/ops/BattleSeqDisplayOps.h"
#include "battle/sequence/ops/BattleSeqMoveOps.h"
#include "battle/sequence/ops/BattleSeqOps.h"
#include "battle/sequence/ops/BattleSeqResultsOp.h"
#include "battle/sequence/ops/BattleSeqSoundOps.h"
#include "battle/sequence/ops/BattleSeqUnitOps.h"
#include "battle/sequence/ops/BattleThrowOps.h"
#include "battle/sequence/ops/BattleWalkCircleOps.h"

namespace bseqtable {

struct OpEntry {
    void (*handler)(SceneBattle& b, int op);
    int operands;  // bytes after the op byte (op 0x80: the first gives the length)
};

// Indexed by op byte. Bytes no Part assigns finish the sequence, as op 0x01.
constexpr OpEntry kSequenceOps[kSequenceOpCount] = {
    {&bseq::seqOpEndSlot, 0},  // 0x00
    {&bseq::seqOpFinish, 0},  // 0x01
    {&bseq::seqOpSetAnimation, 1},  // 0x02
    {&bseq::seqOpPlayAnimationOnce, 1},  // 0x03
    {&bseq::seqOpPlayAnimationGated, 1},  // 0x04
    {&bseq::seqOpPlayAnimationGated, 1},  // 0x05
    {&bseq::seqOpPlayAnimationGated, 1},  // 0x06
    {&bseq::seqOpRestoreSpeed, 0},  // 0x07
    {&bseq::seqOpSetMoveSpeed, 0},  // 0x08
    {&bseq::seqOpSetMoveSpeed, 0},  // 0x09
    {&bseq::seqOpSetMoveSpeed, 0},  // 0x0A
    {&bseq::seqOpSetMoveSpeed, 0},  // 0x0B
    {&bseq::seqOpSetMoveSpeed, 0},  // 0x0C
    {&bseq::seqOpSetMoveSpeed, 0},  // 0x0D
    {&bseq::seqOpSetMoveSpeed, 0},  // 0x0E
    {&bseq::seqOpSetMoveSpeed, 0},  // 0x0F
    {&bseq::seqOpMoveToPoint, 2},  // 0x10
    {&bseq::seqOpMoveToPoint, 0},  // 0x11
    {&bseq::seqOpMoveToPoint, 1},  // 0x12
    {&bseq::seqOpCircleMove, 3},  // 0x13
    {&bseq::seqOpCircleMove, 1},  // 0x14
    {&bseq::seqOpCircleMove, 2},  // 0x15
    {&bseq::seqOpWalkPath, 2},  // 0x16
    {&bseq::seqOpWalkPath, 0},  // 0x17
    {&bseq::seqOpWalkPath, 1},  // 0x18
    {&bseq::seqOpPlace, 2},  // 0x19
    {&bseq::seqOpPlace, 0},  // 0x1A
    {&bseq::seqOpPlace, 1},  // 0x1B
    {&bseq::seqOpAttachLateObject, 1},  // 0x1C
    {&bseq::seqOpDetachLateObject, 1},  // 0x1D
    {&bseq::seqOpCall, 1},  // 0x1E
    {&bseq::seqOpReturn, 0},  // 0x1F
    {&bseq::seqOpWait, 1},  // 0x20
    {&bseq::seqOpReturnUnlessPointY, 0},  // 0x21
    {&bseq::seqOpWaitVariable, 2},  // 0x22
    {&bseq::seqOpWaitRegisterA, 1},  // 0x23
    {&bseq::seqOpWaitRegisterB, 1},  // 0x24
    {&bseq::seqOpEndUnlessTarget, 1},  // 0x25
    {&bseq::seqOpPlayStillFrame, 2},  // 0x26
    {&bseq::seqOpSetUnitFlag, 0},  // 0x27
    {&bseq::seqOpSetUnitFlag, 0},  // 0x28
    {&bseq::seqOpSetUnitDrawn, 0},  // 0x29
    {&bseq::seqOpSetUnitDrawn, 0},  // 0x2A
    {&bseq::seqOpClearHeight, 0},  // 0x2B
    {&bseq::seqOpRestoreUnit, 0},  // 0x2C
    {&bseq::seqOpRaiseEventHold, 0},  // 0x2D
    {&bseq::seqOpClearEventHold, 0},  // 0x2E
    {&bseq::seqOpFinish, 0},  // 0x2F
    {&bseq::seqOpSetVariable, 2},  // 0x30
    {&bseq::seqOpSetRegister, 1},  // 0x31
    {&bseq::seqOpSetRegister, 1},  // 0x32
    {&bseq::seqOpPointFromKind, 1},  // 0x33
    {&bseq::seqOpStepVariable, 1},  // 0x34
    {&bseq::seqOpStepRegister, 0},  // 0x35
    {&bseq::seqOpStepRegister, 0},  // 0x36
    {&bseq::seqOpStepVariable, 1},  // 0x37
    {&bseq::seqOpStepRegister, 0},  // 0x38
    {&bseq::seqOpStepRegister, 0},  // 0x39
    {&bseq::seqOpAddVariable, 2},  // 0x3A
    {&bseq::seqOpAddToA, 1},  // 0x3B
    {&bseq::seqOpAddVariableToA, 1},  // 0x3C
    {&bseq::seqOpStorePointSlot, 1},  // 0x3D
    {&bseq::seqOpStorePointSlot, 1},  // 0x3E
    {&bseq::seqOpStorePointSlot, 1},  // 0x3F
    {&bseq::seqOpStorePointSlot, 1},  // 0x40
    {&bseq::seqOpCopyVariable, 2},  // 0x41
    {&bseq::seqOpStoreA, 1},  // 0x42
    {&bseq::seqOpPointPlusOffset, 3},  // 0x43
    {&bseq::seqOpPointFromSlotUnit, 0},  // 0x44
    {&bseq::seqOpStorePointSlot, 1},  // 0x45
    {&bseq::seqOpStorePointSlot, 1},  // 0x46
    {&bseq::seqOpSetTrackedPoint, 1},  // 0x47
    {&bseq::seqOpSetTrackedPoint, 1},  // 0x48
    {&bseq::seqOpAddSignedClamped, 2},  // 0x49
    {&bseq::seqOpSwapRegisters, 0},  // 0x4A
    {&bseq::seqOpFinish, 0},  // 0x4B
    {&bseq::seqOpFinish, 0},  // 0x4C
    {&bseq::seqOpSwapRegisters, 0},  // 0x4D
    {&bseq::seqOpSwapRegisters, 0},  // 0x4E
    {&bseq::seqOpSwapRegisters, 0},  // 0x4F
    {&bseq::seqOpShowResults, 0},  // 0x50
    {&bseq::seqOpShowResults, 0},  // 0x51
    {&bseq::seqOpShowResults, 0},  // 0x52
    {&bseq::seqOpShowResults, 0},  // 0x53
    {&bseq::seqOpShowResults, 0},  // 0x54
    {&bseq::seqOpShowResults, 0},  // 0x55
    {&bseq::seqOpFinish, 0},  // 0x56
    {&bseq::seqOpFinish, 0},  // 0x57
    {&bseq::seqOpFinish, 0},  // 0x58
    {&bseq::seqOpFinish, 0},  // 0x59
    {&bseq::seqOpFinish, 0},  // 0x5A
    {&bseq::seqOpFinish, 0},  // 0x5B
    {&bseq::seqOpFinish, 0},  // 0x5C
    {&bseq::seqOpShowUnit, 0},  // 0x5D
    {&bseq::seqOpHideUnit, 0},  // 0x5E
    {&bseq::seqOpSkipOperand, 1},  // 0x5F
    {&bseq::seqOpLoadColourSet, 1},  // 0x60
    {&bseq::seqOpStartPaletteCycle, 3},  // 0x61
    {&bseq::seqOpStartPaletteCycle, 3},  // 0x62
    {&bseq::seqOpStartPaletteCycle, 3},  // 0x63
    {&bseq::seqOpStartPaletteCycle, 3},  // 0x64
    {&bseq::seqOpCloseGate, 0},  // 0x65
    {&bseq::seqOpCloseGate, 0},  // 0x66
    {&bseq::seqOpCloseGate, 0},  // 0x67
    {&bseq::seqOpCloseGate, 0},  // 0x68
    {&bseq::seqOpFlashUnits, 1},  // 0x69
    {&bseq::seqOpRestoreUnits, 0},  // 0x6A
    {&bseq::seqOpStartFlashRotation, 1},  // 0x6B
    {&bseq::seqOpBlinkUnits, 2},  // 0x6C
    {&bseq::seqOpStopFlashRotation, 0},  // 0x6D
    {&bseq::seqOpLateCounters, 0},  // 0x6E
    {&bseq::seqOpLateCounters, 0},  // 0x6F
    {&bseq::seqOpLateCounters, 0},  // 0x70
    {&bseq::seqOpLateCounters, 0},  // 0x71
    {&bseq::seqOpSetFacing, 1},  // 0x72
    {&bseq::seqOpLinkLateObject, 1},  // 0x73
    {&bseq::seqOpLinkLateObject, 1},  // 0x74
    {&bseq::seqOpCopyDirection, 1},  // 0x75
    {&bseq::seqOpPointDirection, 2},  // 0x76
    {&bseq::seqOpTurnDirection, 1},  // 0x77
    {&bseq::seqOpPlaySound, 1},  // 0x78
    {&bseq::seqOpPlaySound, 1},  // 0x79
    {&bseq::seqOpPlaySoundAtPoint, 2},  // 0x7A
    {&bseq::seqOpPlaySoundAtPoint, 2},  // 0x7B
    {&bseq::seqOpPlayWeaponSoundA, 0},  // 0x7C
    {&bseq::seqOpPlayWeaponSoundB, 0},  // 0x7D
    {&bseq::seqOpFinish, 0},  // 0x7E
    {&bseq::seqOpFinish, 0},  // 0x7F
    {&bseq::seqOpScreenEffect, 1},  // 0x80
    {&bseq::seqOpSetTrackedPoint, 1},  // 0x81
    {&bseq::seqOpSetTrackedPoint, 1},  // 0x82
    {&bseq::seqOpSetTrackedPoint, 1},  // 0x83
    {&bseq::seqOpSetTrackedPoint, 1},  // 0x84
    {&bseq::seqOpSetDirection, 1},  // 0x85
    {&bseq::seqOpFinish, 0},  // 0x86
    {&bseq::seqOpFinish, 0},  // 0x87
    {&bseq::seqOpFinish, 0},  // 0x88
    {&bseq::seqOpFinish, 0},  // 0x89
    {&bseq::seqOpFinish, 0},  // 0x8A
    {&bseq::seqOpFinish, 0},  // 0x8B
    {&bseq::seqOpFinish, 0},  // 0x8C
    {&bseq::seqOpFinish, 0},  // 0x8D
    {&bseq::seqOpFinish, 0},  // 0x8E
    {&bseq::seqOpFinish, 0},  // 0x8F
    {&bseq::seqOpFinish, 0},  // 0x90
    {&bseq::seqOpFinish, 0},  // 0x91
    {&bseq::seqOpFinish, 0},  // 0x92
    {&bseq::seqOpFinish, 0},  // 0x93
    {&bseq::seqOpFinish, 0},  // 0x94
    {&bseq::seqOpFinish, 0},  // 0x95
    {&bseq::seqOpFinish, 0},  // 0x96
    {&bseq::seqOpFinish, 0},  // 0x97
    {&bseq::seqOpMoveToTarget, 2},  // 0x98
    {&bseq::seqOpMoveToRegister, 1},  // 0x99
    {&bseq::seqOpMoveToTarget, 2},  // 0x9A
    {&bseq::seqOpMoveToRegister, 1},  // 0x9B
    {&bseq::seqOpMoveToTarget, 2},  // 0x9C
    {&bseq::seqOpMoveToRegister, 1},  // 0x9D
    {&bseq::seqOpFinish, 0},  // 0x9E
    {&bseq::seqOpFinish, 0},  // 0x9F
    {&bseq::seqOpFinish, 0},  // 0xA0
    {&bseq::seqOpFinish, 0},  // 0xA1
    {&bseq::seqOpWalkUntilBlocked, 0},  // 0xA2
    {&bseq::seqOpFinish, 0},  // 0xA3
    {&bseq::seqOpStartAfterimages, 2},  // 0xA4
    {&bseq::seqOpStartAfterimages, 0},  // 0xA5
    {&bseq::seqOpFinish, 0},  // 0xA6
    {&bseq::seqOpFinish, 0},  // 0xA7
    {&bseq::seqOpWalkCount, 1},  // 0xA8
    {&bseq::seqOpSkipOperand, 1},  // 0xA9
    {&bseq::seqOpFinish, 0},  // 0xAA
    {&bseq::seqOpFinish, 0},  // 0xAB
    {&bseq::seqOpFinish, 0},  // 0xAC
    {&bseq::seqOpFinish, 0},  // 0xAD
    {&bseq::seqOpFinish, 0},  // 0xAE
    {&bseq::seqOpFinish, 0},  // 0xAF
    {&bseq::seqOpFinish, 0},  // 0xB0
    {&bseq::seqOpFinish, 0},  // 0xB1
    {&bseq::seqOpFinish, 0},  // 0xB2
    {&bseq::seqOpFinish, 0},  // 0xB3
    {&bseq::seqOpFinish, 0},  // 0xB4
    {&bseq::seqOpFinish, 0},  // 0xB5
    {&bseq::seqOpFinish, 0},  // 0xB6
    {&bseq::seqOpFinish, 0},  // 0xB7
    {&bseq::seqOpFinish, 0},  // 0xB8
    {&bseq::seqOpFinish, 0},  // 0xB9
    {&bseq::seqOpFinish, 0},  // 0xBA
    {&bseq::seqOpFinish, 0},  // 0xBB
    {&bseq::seqOpFinish, 0},  // 0xBC
    {&bseq::seqOpFinish, 0},  // 0xBD
    {&bseq::seqOpFinish, 0},  // 0xBE
    {&bseq::seqOpFinish, 0},  // 0xBF
    {&bseq::seqOpCircleKindPoint, 4},  // 0xC0
    {&bseq::seqOpCirclePoint, 3},  // 0xC1
    {&bseq::seqOpCircleKindPoint, 4},  // 0xC2
    {&bseq::seqOpCirclePoint, 3},  // 0xC3
    {&bseq::seqOpStepHeight, 2},  // 0xC4
    {&bseq::seqOpStepHeight, 1},  // 0xC5
    {&bseq::seqOpFinish, 0},  // 0xC6
    {&bseq::seqOpFinish, 0},  // 0xC7
    {&bseq::seqOpFinish, 0},  // 0xC8
    {&bseq::seqOpFinish, 0},  // 0xC9
    {&bseq::seqOpFinish, 0},  // 0xCA
    {&bseq::seqOpFinish, 0},  // 0xCB
    {&bseq::seqOpFinish, 0},  // 0xCC
    {&bseq::seqOpFinish, 0},  // 0xCD
    {&bseq::seqOpFinish, 0},  // 0xCE
    {&bseq::seqOpFinish, 0},  // 0xCF
    {&bseq::seqOpMarkOn, 0},  // 0xD0
    {&bseq::seqOpMarkOff, 0},  // 0xD1
    {&bseq::seqOpPrepareThrow, 1},  // 0xD2
    {&bseq::seqOpMoveToApex, 0},  // 0xD3
    {&bseq::seqOpWaitBudget, 0},  // 0xD4
    {&bseq::seqOpWaitTravel, 0},  // 0xD5
    {&bseq::seqOpWaitArrival, 0},  // 0xD6
    {&bseq::seqOpPointAlongLine, 2},  // 0xD7
    {&bseq::seqOpStartKind6, 3},  // 0xD8
    {&bseq::seqOpSetDisplayFlags, 1},  // 0xD9
    {&bseq::seqOpRestoreDisplayFlags, 0},  // 0xDA
};

}  // namespace bseqtable

static_assert(bseqtable::kSequenceOps[kPlaySoundOp].handler == &bseq::seqOpPlaySound &&
                  bseqtable::kSequenceOps[kPlaySoundOp + 1].handler == &bseq::seqOpPlaySound &&
                  bseqtable::kSequenceOps[kPlaySoundAtPointOp].handler == &bseq::seqOpPlaySoundAtPoint &&
                  bseqtable::kSequenceOps[kPlaySoundAtPointOp + 1].handler == &bseq::seqOpPlaySoundAtPoint &&
                  bseqtable::kSequenceOps[kWeaponSoundAOp].handler == &bseq::seqOpPlayWeaponSoundA &&
                  bseqtable::kSequenceOps[kWeaponSoundBOp].handler == &bseq::seqOpPlayWeaponSoundB,
              "the sound ops' names match the table");

int sequenceOpLength(int op, int firstOperand) {
    if (op < 0 || op >= kSequenceOpCount) return 0;
    if (op == kScreenEffectOp) {
        // The block's length is in the low nibble of its first byte, which
        // belongs to the block; an empty block is taken as that byte alone.
        const int count = firstOperand & kScreenEffectCountMask;
        return 1 + (count == 0 ? 1 : count);
    }
    return 1 + bseqtable::kSequenceOps[op].operands;
}

void bseq::dispatchSequenceOp(SceneBattle& b, int op) {
    if (op < 0 || op >= kSequenceOpCount) return;
    bseqtable::kSequenceOps[op].handler(b, op);
}
