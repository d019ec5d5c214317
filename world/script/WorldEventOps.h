// The world event script's opcode handlers and what they share: operand
// reads at the running opcode, the current object's bytes, the global
// variables and the three ways an opcode ends (advance, branch, stop).
// Only the interpreter and the handler files include this.
#pragma once

#include <cstdint>

#include "core/map/Work2E000.h"
#include "core/runtime/Asm.h"
#include "world/WorldImpl.h"
#include "world/objects/WorldObject.h"
#include "world/script/WorldScriptAddresses.h"

namespace worldevent {

// Opcodes 0..84 have a handler; any other byte is no opcode.
constexpr int kOpcodeCount = 85;
using OpHandler = void (*)(WorldImpl&);
// One handler per opcode, indexed by the opcode byte.
extern const OpHandler kOpHandlers[kOpcodeCount];

// Operand bytes are read inside the script's bank window; the sum of offset
// and position is kept to 21 bits as the console's long addressing does,
// and the image's checked accessor reads 0 beyond its end.
constexpr uint32_t kOperandAddressMask = 0x1FFFFF;

inline uint32_t operandAddress(const WorldImpl& w, uint32_t k) {
    const uint32_t bank = w.rd8(worldscript::kOpBank);
    const uint32_t offset = w.rd16(worldscript::kOpOffset);
    return Asm::bankBase(bank) + ((offset + k) & kOperandAddressMask);
}
// bk, wk and sk: the byte, little-endian word and signed byte at position k.
inline uint32_t b(const WorldImpl& w, uint32_t k) { return w.rd8(operandAddress(w, k)); }
inline uint32_t word(const WorldImpl& w, uint32_t k) { return b(w, k) | (b(w, k + 1) << 8); }
inline int32_t s(const WorldImpl& w, uint32_t k) { return static_cast<int8_t>(b(w, k)); }

// o[k] of the current object and g[a] of the global area.
inline uint32_t obj(const WorldImpl& w, uint32_t k) { return worldobj::kWorkBase + w.currentObject() + k; }
inline uint32_t glob(uint32_t a) { return worldscript::kGlobalBase + (a & 0xFFFF); }

// The opcode is done: advance by length bytes.
inline void advance(WorldImpl& w, int32_t length) { w.lengthReg() = length; }
// Wait at this opcode until the next step.
inline void stop(WorldImpl& w) {
    w.setCarry(false);
    w.lengthReg() = 0;
}
// A taken branch reports its displacement as a 16-bit length; 0 waits on
// the branch (the test is made again next step).
inline void branch(WorldImpl& w, int32_t displacement) {
    w.setCarry(false);
    w.lengthReg() = static_cast<int32_t>(static_cast<uint32_t>(displacement) & 0xFFFF);
}
inline void branchIf(WorldImpl& w, bool taken, int32_t displacement, int32_t length) {
    if (taken) branch(w, displacement);
    else advance(w, length);
}

// A multi-step count on o[0x0A]: true when the count completes in this run.
// The first run loads the count; each later run lowers it; a count of 0
// never completes.
inline bool loadsStepCount(const WorldImpl& w) { return w.rd8(obj(w, worldobj::kStepCounter)) == 0; }
inline bool countSteps(WorldImpl& w, uint32_t count) {
    const uint32_t counter = obj(w, worldobj::kStepCounter);
    const uint32_t left = w.rd8(counter);
    if (left == 0) {
        w.wr8(counter, count);
        return false;
    }
    w.wr8(counter, left - 1);
    return left - 1 == 0;
}

// Handlers, grouped by file.
// WorldEventOpsFlow.cpp: object bytes, globals, branches, jumps, timers.
void opReset(WorldImpl& w);
void opAttrLow(WorldImpl& w);
void opAttrHigh(WorldImpl& w);
void opHalt(WorldImpl& w);
void opObjClear(WorldImpl& w);
void opObjInc(WorldImpl& w);
void opObjDec(WorldImpl& w);
void opObjSet(WorldImpl& w);
void opObjOr(WorldImpl& w);
void opObjAndNot(WorldImpl& w);
void opGlobClear(WorldImpl& w);
void opGlobInc(WorldImpl& w);
void opGlobDecWord(WorldImpl& w);
void opGlobSet(WorldImpl& w);
void opGlobOr(WorldImpl& w);
void opGlobAndNot(WorldImpl& w);
void opObjToGlob(WorldImpl& w);
void opGlobToObj(WorldImpl& w);
void opObjCopy(WorldImpl& w);
void opGlobCopy(WorldImpl& w);
void opJump(WorldImpl& w);
void opCountDown(WorldImpl& w);
void opIfObjZero(WorldImpl& w);
void opIfObjNonZero(WorldImpl& w);
void opIfObjNotEqual(WorldImpl& w);
void opIfObjEqual(WorldImpl& w);
void opIfObjAny(WorldImpl& w);
void opIfObjNone(WorldImpl& w);
void opIfGlobZero(WorldImpl& w);
void opIfGlobNonZero(WorldImpl& w);
void opIfGlobNotEqual(WorldImpl& w);
void opIfGlobEqual(WorldImpl& w);
void opIfGlobAny(WorldImpl& w);
void opIfGlobNone(WorldImpl& w);
void opPlace(WorldImpl& w);
void opNothing2(WorldImpl& w);
void opVelocityX(WorldImpl& w);
void opVelocityY(WorldImpl& w);
void opAnimation(WorldImpl& w);
void opCall(WorldImpl& w);
void opReturn(WorldImpl& w);
void opWait(WorldImpl& w);
void opWaitAnimating(WorldImpl& w);
void opWhileYoung(WorldImpl& w);
void opObjAdd(WorldImpl& w);
void opObjSub(WorldImpl& w);
void opGlobAdd(WorldImpl& w);
void opGlobSub(WorldImpl& w);
void opIfGlobBelow(WorldImpl& w);
void opIfGlobAtLeast(WorldImpl& w);
void opEnd(WorldImpl& w);
void opNothing5(WorldImpl& w);
// WorldEventOpsWorld.cpp: object creation, native calls, transfers, the
// party script words and leaving for a field; WorldEventOpsMap.cpp: map
// edits; WorldEventOpsSound.cpp: sound; WorldEventOpsMotion.cpp: moves.
void opCreateUpload(WorldImpl& w);
void opCreatePaletteLoad(WorldImpl& w);
void opLeaveForField(WorldImpl& w);
void opSetMapCell(WorldImpl& w);
void opPartySprite(WorldImpl& w);
void opStartScript(WorldImpl& w);
void opCreateFadeOut(WorldImpl& w);
void opCreateFadeIn(WorldImpl& w);
void opCreate21F8(WorldImpl& w);
void opCreate2194(WorldImpl& w);
void opMove(WorldImpl& w);
void opMoveScrolling(WorldImpl& w);
void opQueueTransfer(WorldImpl& w);
void opNativeCall(WorldImpl& w);
void opCreateObject(WorldImpl& w);
void opSoundEffect18(WorldImpl& w);
void opSoundEffect19(WorldImpl& w);
void opMusicUnlessHeld(WorldImpl& w);
void opRefreshLayer(WorldImpl& w);
void opWalkX(WorldImpl& w);
void opWalkY(WorldImpl& w);
void opCreateReserved(WorldImpl& w);
void opStartReservedScript(WorldImpl& w);
void opEventFlagSet(WorldImpl& w);
void opEventFlagClear(WorldImpl& w);
void opMusic(WorldImpl& w);
void opSoundCommand(WorldImpl& w);
void opNativeCall2(WorldImpl& w);
void opCopyMapCells(WorldImpl& w);
void opPutMapChip(WorldImpl& w);
void opMoveLayer(WorldImpl& w);
void opMoveEffect(WorldImpl& w);

}  // namespace worldevent
