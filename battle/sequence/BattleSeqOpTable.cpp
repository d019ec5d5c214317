// The action-sequence op table: one handler and the operand count of every
// op byte 0x00-0xDA, and the dispatch. Ops 0xDB-0xFF have no entry: the
// slot scheduler stops a slot in front of them.
#include "battle/sequence/BattleSeqOpTable.h"

#include "battle/SceneBattle.h"

namespace bseqtable {

struct OpEntry {
    SceneBattle::SequenceOpHandler handler;
    int operands;  // bytes after the op byte (op 0x80: the first gives the length)
};

// Indexed by op byte. Bytes no Part assigns finish the sequence, as op 0x01.
constexpr OpEntry kSequenceOps[kSequenceOpCount] = {
    {&SceneBattle::seqOpEndSlot, 0},  // 0x00
    {&SceneBattle::seqOpFinish, 0},  // 0x01
    {&SceneBattle::seqOpSetAnimation, 1},  // 0x02
    {&SceneBattle::seqOpPlayAnimationOnce, 1},  // 0x03
    {&SceneBattle::seqOpPlayAnimationGated, 1},  // 0x04
    {&SceneBattle::seqOpPlayAnimationGated, 1},  // 0x05
    {&SceneBattle::seqOpPlayAnimationGated, 1},  // 0x06
    {&SceneBattle::seqOpRestoreSpeed, 0},  // 0x07
    {&SceneBattle::seqOpSetMoveSpeed, 0},  // 0x08
    {&SceneBattle::seqOpSetMoveSpeed, 0},  // 0x09
    {&SceneBattle::seqOpSetMoveSpeed, 0},  // 0x0A
    {&SceneBattle::seqOpSetMoveSpeed, 0},  // 0x0B
    {&SceneBattle::seqOpSetMoveSpeed, 0},  // 0x0C
    {&SceneBattle::seqOpSetMoveSpeed, 0},  // 0x0D
    {&SceneBattle::seqOpSetMoveSpeed, 0},  // 0x0E
    {&SceneBattle::seqOpSetMoveSpeed, 0},  // 0x0F
    {&SceneBattle::seqOpMoveToPoint, 2},  // 0x10
    {&SceneBattle::seqOpMoveToPoint, 0},  // 0x11
    {&SceneBattle::seqOpMoveToPoint, 1},  // 0x12
    {&SceneBattle::seqOpCircleMove, 3},  // 0x13
    {&SceneBattle::seqOpCircleMove, 1},  // 0x14
    {&SceneBattle::seqOpCircleMove, 2},  // 0x15
    {&SceneBattle::seqOpWalkPath, 2},  // 0x16
    {&SceneBattle::seqOpWalkPath, 0},  // 0x17
    {&SceneBattle::seqOpWalkPath, 1},  // 0x18
    {&SceneBattle::seqOpPlace, 2},  // 0x19
    {&SceneBattle::seqOpPlace, 0},  // 0x1A
    {&SceneBattle::seqOpPlace, 1},  // 0x1B
    {&SceneBattle::seqOpAttachLateObject, 1},  // 0x1C
    {&SceneBattle::seqOpDetachLateObject, 1},  // 0x1D
    {&SceneBattle::seqOpCall, 1},  // 0x1E
    {&SceneBattle::seqOpReturn, 0},  // 0x1F
    {&SceneBattle::seqOpWait, 1},  // 0x20
    {&SceneBattle::seqOpReturnUnlessPointY, 0},  // 0x21
    {&SceneBattle::seqOpWaitVariable, 2},  // 0x22
    {&SceneBattle::seqOpWaitRegisterA, 1},  // 0x23
    {&SceneBattle::seqOpWaitRegisterB, 1},  // 0x24
    {&SceneBattle::seqOpEndUnlessTarget, 1},  // 0x25
    {&SceneBattle::seqOpPlayStillFrame, 2},  // 0x26
    {&SceneBattle::seqOpSetUnitFlag, 0},  // 0x27
    {&SceneBattle::seqOpSetUnitFlag, 0},  // 0x28
    {&SceneBattle::seqOpSetUnitDrawn, 0},  // 0x29
    {&SceneBattle::seqOpSetUnitDrawn, 0},  // 0x2A
    {&SceneBattle::seqOpClearHeight, 0},  // 0x2B
    {&SceneBattle::seqOpRestoreUnit, 0},  // 0x2C
    {&SceneBattle::seqOpRaiseEventHold, 0},  // 0x2D
    {&SceneBattle::seqOpClearEventHold, 0},  // 0x2E
    {&SceneBattle::seqOpFinish, 0},  // 0x2F
    {&SceneBattle::seqOpSetVariable, 2},  // 0x30
    {&SceneBattle::seqOpSetRegister, 1},  // 0x31
    {&SceneBattle::seqOpSetRegister, 1},  // 0x32
    {&SceneBattle::seqOpPointFromKind, 1},  // 0x33
    {&SceneBattle::seqOpStepVariable, 1},  // 0x34
    {&SceneBattle::seqOpStepRegister, 0},  // 0x35
    {&SceneBattle::seqOpStepRegister, 0},  // 0x36
    {&SceneBattle::seqOpStepVariable, 1},  // 0x37
    {&SceneBattle::seqOpStepRegister, 0},  // 0x38
    {&SceneBattle::seqOpStepRegister, 0},  // 0x39
    {&SceneBattle::seqOpAddVariable, 2},  // 0x3A
    {&SceneBattle::seqOpAddToA, 1},  // 0x3B
    {&SceneBattle::seqOpAddVariableToA, 1},  // 0x3C
    {&SceneBattle::seqOpStorePointSlot, 1},  // 0x3D
    {&SceneBattle::seqOpStorePointSlot, 1},  // 0x3E
    {&SceneBattle::seqOpStorePointSlot, 1},  // 0x3F
    {&SceneBattle::seqOpStorePointSlot, 1},  // 0x40
    {&SceneBattle::seqOpCopyVariable, 2},  // 0x41
    {&SceneBattle::seqOpStoreA, 1},  // 0x42
    {&SceneBattle::seqOpPointPlusOffset, 3},  // 0x43
    {&SceneBattle::seqOpPointFromSlotUnit, 0},  // 0x44
    {&SceneBattle::seqOpStorePointSlot, 1},  // 0x45
    {&SceneBattle::seqOpStorePointSlot, 1},  // 0x46
    {&SceneBattle::seqOpSetTrackedPoint, 1},  // 0x47
    {&SceneBattle::seqOpSetTrackedPoint, 1},  // 0x48
    {&SceneBattle::seqOpAddSignedClamped, 2},  // 0x49
    {&SceneBattle::seqOpSwapRegisters, 0},  // 0x4A
    {&SceneBattle::seqOpFinish, 0},  // 0x4B
    {&SceneBattle::seqOpFinish, 0},  // 0x4C
    {&SceneBattle::seqOpSwapRegisters, 0},  // 0x4D
    {&SceneBattle::seqOpSwapRegisters, 0},  // 0x4E
    {&SceneBattle::seqOpSwapRegisters, 0},  // 0x4F
    {&SceneBattle::seqOpShowResults, 0},  // 0x50
    {&SceneBattle::seqOpShowResults, 0},  // 0x51
    {&SceneBattle::seqOpShowResults, 0},  // 0x52
    {&SceneBattle::seqOpShowResults, 0},  // 0x53
    {&SceneBattle::seqOpShowResults, 0},  // 0x54
    {&SceneBattle::seqOpShowResults, 0},  // 0x55
    {&SceneBattle::seqOpFinish, 0},  // 0x56
    {&SceneBattle::seqOpFinish, 0},  // 0x57
    {&SceneBattle::seqOpFinish, 0},  // 0x58
    {&SceneBattle::seqOpFinish, 0},  // 0x59
    {&SceneBattle::seqOpFinish, 0},  // 0x5A
    {&SceneBattle::seqOpFinish, 0},  // 0x5B
    {&SceneBattle::seqOpFinish, 0},  // 0x5C
    {&SceneBattle::seqOpShowUnit, 0},  // 0x5D
    {&SceneBattle::seqOpHideUnit, 0},  // 0x5E
    {&SceneBattle::seqOpSkipOperand, 1},  // 0x5F
    {&SceneBattle::seqOpLoadColourSet, 1},  // 0x60
    {&SceneBattle::seqOpStartPaletteCycle, 3},  // 0x61
    {&SceneBattle::seqOpStartPaletteCycle, 3},  // 0x62
    {&SceneBattle::seqOpStartPaletteCycle, 3},  // 0x63
    {&SceneBattle::seqOpStartPaletteCycle, 3},  // 0x64
    {&SceneBattle::seqOpCloseGate, 0},  // 0x65
    {&SceneBattle::seqOpCloseGate, 0},  // 0x66
    {&SceneBattle::seqOpCloseGate, 0},  // 0x67
    {&SceneBattle::seqOpCloseGate, 0},  // 0x68
    {&SceneBattle::seqOpFlashUnits, 1},  // 0x69
    {&SceneBattle::seqOpRestoreUnits, 0},  // 0x6A
    {&SceneBattle::seqOpStartFlashRotation, 1},  // 0x6B
    {&SceneBattle::seqOpBlinkUnits, 2},  // 0x6C
    {&SceneBattle::seqOpStopFlashRotation, 0},  // 0x6D
    {&SceneBattle::seqOpLateCounters, 0},  // 0x6E
    {&SceneBattle::seqOpLateCounters, 0},  // 0x6F
    {&SceneBattle::seqOpLateCounters, 0},  // 0x70
    {&SceneBattle::seqOpLateCounters, 0},  // 0x71
    {&SceneBattle::seqOpSetFacing, 1},  // 0x72
    {&SceneBattle::seqOpLinkLateObject, 1},  // 0x73
    {&SceneBattle::seqOpLinkLateObject, 1},  // 0x74
    {&SceneBattle::seqOpCopyDirection, 1},  // 0x75
    {&SceneBattle::seqOpPointDirection, 2},  // 0x76
    {&SceneBattle::seqOpTurnDirection, 1},  // 0x77
    {&SceneBattle::seqOpPlaySound, 1},  // 0x78
    {&SceneBattle::seqOpPlaySound, 1},  // 0x79
    {&SceneBattle::seqOpPlaySoundAtPoint, 2},  // 0x7A
    {&SceneBattle::seqOpPlaySoundAtPoint, 2},  // 0x7B
    {&SceneBattle::seqOpPlayWeaponSoundA, 0},  // 0x7C
    {&SceneBattle::seqOpPlayWeaponSoundB, 0},  // 0x7D
    {&SceneBattle::seqOpFinish, 0},  // 0x7E
    {&SceneBattle::seqOpFinish, 0},  // 0x7F
    {&SceneBattle::seqOpScreenEffect, 1},  // 0x80
    {&SceneBattle::seqOpSetTrackedPoint, 1},  // 0x81
    {&SceneBattle::seqOpSetTrackedPoint, 1},  // 0x82
    {&SceneBattle::seqOpSetTrackedPoint, 1},  // 0x83
    {&SceneBattle::seqOpSetTrackedPoint, 1},  // 0x84
    {&SceneBattle::seqOpSetDirection, 1},  // 0x85
    {&SceneBattle::seqOpFinish, 0},  // 0x86
    {&SceneBattle::seqOpFinish, 0},  // 0x87
    {&SceneBattle::seqOpFinish, 0},  // 0x88
    {&SceneBattle::seqOpFinish, 0},  // 0x89
    {&SceneBattle::seqOpFinish, 0},  // 0x8A
    {&SceneBattle::seqOpFinish, 0},  // 0x8B
    {&SceneBattle::seqOpFinish, 0},  // 0x8C
    {&SceneBattle::seqOpFinish, 0},  // 0x8D
    {&SceneBattle::seqOpFinish, 0},  // 0x8E
    {&SceneBattle::seqOpFinish, 0},  // 0x8F
    {&SceneBattle::seqOpFinish, 0},  // 0x90
    {&SceneBattle::seqOpFinish, 0},  // 0x91
    {&SceneBattle::seqOpFinish, 0},  // 0x92
    {&SceneBattle::seqOpFinish, 0},  // 0x93
    {&SceneBattle::seqOpFinish, 0},  // 0x94
    {&SceneBattle::seqOpFinish, 0},  // 0x95
    {&SceneBattle::seqOpFinish, 0},  // 0x96
    {&SceneBattle::seqOpFinish, 0},  // 0x97
    {&SceneBattle::seqOpMoveToTarget, 2},  // 0x98
    {&SceneBattle::seqOpMoveToRegister, 1},  // 0x99
    {&SceneBattle::seqOpMoveToTarget, 2},  // 0x9A
    {&SceneBattle::seqOpMoveToRegister, 1},  // 0x9B
    {&SceneBattle::seqOpMoveToTarget, 2},  // 0x9C
    {&SceneBattle::seqOpMoveToRegister, 1},  // 0x9D
    {&SceneBattle::seqOpFinish, 0},  // 0x9E
    {&SceneBattle::seqOpFinish, 0},  // 0x9F
    {&SceneBattle::seqOpFinish, 0},  // 0xA0
    {&SceneBattle::seqOpFinish, 0},  // 0xA1
    {&SceneBattle::seqOpWalkUntilBlocked, 0},  // 0xA2
    {&SceneBattle::seqOpFinish, 0},  // 0xA3
    {&SceneBattle::seqOpStartAfterimages, 2},  // 0xA4
    {&SceneBattle::seqOpStartAfterimages, 0},  // 0xA5
    {&SceneBattle::seqOpFinish, 0},  // 0xA6
    {&SceneBattle::seqOpFinish, 0},  // 0xA7
    {&SceneBattle::seqOpWalkCount, 1},  // 0xA8
    {&SceneBattle::seqOpSkipOperand, 1},  // 0xA9
    {&SceneBattle::seqOpFinish, 0},  // 0xAA
    {&SceneBattle::seqOpFinish, 0},  // 0xAB
    {&SceneBattle::seqOpFinish, 0},  // 0xAC
    {&SceneBattle::seqOpFinish, 0},  // 0xAD
    {&SceneBattle::seqOpFinish, 0},  // 0xAE
    {&SceneBattle::seqOpFinish, 0},  // 0xAF
    {&SceneBattle::seqOpFinish, 0},  // 0xB0
    {&SceneBattle::seqOpFinish, 0},  // 0xB1
    {&SceneBattle::seqOpFinish, 0},  // 0xB2
    {&SceneBattle::seqOpFinish, 0},  // 0xB3
    {&SceneBattle::seqOpFinish, 0},  // 0xB4
    {&SceneBattle::seqOpFinish, 0},  // 0xB5
    {&SceneBattle::seqOpFinish, 0},  // 0xB6
    {&SceneBattle::seqOpFinish, 0},  // 0xB7
    {&SceneBattle::seqOpFinish, 0},  // 0xB8
    {&SceneBattle::seqOpFinish, 0},  // 0xB9
    {&SceneBattle::seqOpFinish, 0},  // 0xBA
    {&SceneBattle::seqOpFinish, 0},  // 0xBB
    {&SceneBattle::seqOpFinish, 0},  // 0xBC
    {&SceneBattle::seqOpFinish, 0},  // 0xBD
    {&SceneBattle::seqOpFinish, 0},  // 0xBE
    {&SceneBattle::seqOpFinish, 0},  // 0xBF
    {&SceneBattle::seqOpCircleKindPoint, 4},  // 0xC0
    {&SceneBattle::seqOpCirclePoint, 3},  // 0xC1
    {&SceneBattle::seqOpCircleKindPoint, 4},  // 0xC2
    {&SceneBattle::seqOpCirclePoint, 3},  // 0xC3
    {&SceneBattle::seqOpStepHeight, 2},  // 0xC4
    {&SceneBattle::seqOpStepHeight, 1},  // 0xC5
    {&SceneBattle::seqOpFinish, 0},  // 0xC6
    {&SceneBattle::seqOpFinish, 0},  // 0xC7
    {&SceneBattle::seqOpFinish, 0},  // 0xC8
    {&SceneBattle::seqOpFinish, 0},  // 0xC9
    {&SceneBattle::seqOpFinish, 0},  // 0xCA
    {&SceneBattle::seqOpFinish, 0},  // 0xCB
    {&SceneBattle::seqOpFinish, 0},  // 0xCC
    {&SceneBattle::seqOpFinish, 0},  // 0xCD
    {&SceneBattle::seqOpFinish, 0},  // 0xCE
    {&SceneBattle::seqOpFinish, 0},  // 0xCF
    {&SceneBattle::seqOpMarkOn, 0},  // 0xD0
    {&SceneBattle::seqOpMarkOff, 0},  // 0xD1
    {&SceneBattle::seqOpPrepareThrow, 1},  // 0xD2
    {&SceneBattle::seqOpMoveToApex, 0},  // 0xD3
    {&SceneBattle::seqOpWaitBudget, 0},  // 0xD4
    {&SceneBattle::seqOpWaitTravel, 0},  // 0xD5
    {&SceneBattle::seqOpWaitArrival, 0},  // 0xD6
    {&SceneBattle::seqOpPointAlongLine, 2},  // 0xD7
    {&SceneBattle::seqOpStartKind6, 3},  // 0xD8
    {&SceneBattle::seqOpSetDisplayFlags, 1},  // 0xD9
    {&SceneBattle::seqOpRestoreDisplayFlags, 0},  // 0xDA
};

}  // namespace bseqtable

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

void SceneBattle::dispatchSequenceOp(int op) {
    if (op < 0 || op >= kSequenceOpCount) return;
    const SequenceOpHandler handler = bseqtable::kSequenceOps[op].handler;
    (this->*handler)(op);
}
