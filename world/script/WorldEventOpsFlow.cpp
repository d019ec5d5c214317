// World event opcodes that work on the object's own bytes and the global
// variables, branch, jump, call, wait and end. Byte arithmetic wraps at 256,
// word arithmetic at 65,536.
#include "core/map/Work2E000.h"
#include "world/objects/WorldObject.h"
#include "world/script/WorldEventOps.h"
#include "world/script/WorldScriptRun.h"

namespace worldevent {

namespace {

using namespace worldobj;

// Opcode 0 clears the object from its animation to its last work byte.
constexpr uint32_t kEfResetFirst = 0x0B;
constexpr uint32_t kEfResetLast = 0x3F;
// Opcode 1 keeps these attribute bits; opcode 2 keeps these.
constexpr uint32_t kEfAttrLowKeep = 0xF1;
constexpr uint32_t kEfAttrHighKeep = 0x4F;

void setObj(WorldImpl& w, uint32_t k, uint32_t value) { w.wr8(obj(w, k), value & 0xFF); }
uint32_t getObj(const WorldImpl& w, uint32_t k) { return w.rd8(obj(w, k)); }
void setGlob(WorldImpl& w, uint32_t a, uint32_t value) { w.wr8(glob(a), value & 0xFF); }
uint32_t getGlob(const WorldImpl& w, uint32_t a) { return w.rd8(glob(a)); }

}  // namespace

void opReset(WorldImpl& w) {
    w.wr16(obj(w, kCallReturn), 0);
    for (uint32_t k = kEfResetFirst; k <= kEfResetLast; ++k) setObj(w, k, 0);
    advance(w, 1);
}

void opAttrLow(WorldImpl& w) {
    setObj(w, kSpriteAttr, (getObj(w, kSpriteAttr) & kEfAttrLowKeep) | b(w, 1));
    advance(w, 2);
}

void opAttrHigh(WorldImpl& w) {
    setObj(w, kSpriteAttr, (getObj(w, kSpriteAttr) & kEfAttrHighKeep) | b(w, 1));
    advance(w, 2);
}

// Opcodes 6 and 65 end the script for good; the carry stays as the last
// advance left it, so a stop reached by a backward branch frees the object.
void opHalt(WorldImpl& w) { w.lengthReg() = 0; }

void opObjClear(WorldImpl& w) {
    setObj(w, b(w, 1), 0);
    advance(w, 2);
}

void opObjInc(WorldImpl& w) {
    setObj(w, b(w, 1), getObj(w, b(w, 1)) + 1);
    advance(w, 2);
}

void opObjDec(WorldImpl& w) {
    setObj(w, b(w, 1), getObj(w, b(w, 1)) - 1);
    advance(w, 2);
}

void opObjSet(WorldImpl& w) {
    setObj(w, b(w, 1), b(w, 2));
    advance(w, 3);
}

void opObjOr(WorldImpl& w) {
    setObj(w, b(w, 1), getObj(w, b(w, 1)) | b(w, 2));
    advance(w, 3);
}

void opObjAndNot(WorldImpl& w) {
    setObj(w, b(w, 1), getObj(w, b(w, 1)) & ~b(w, 2));
    advance(w, 3);
}

void opGlobClear(WorldImpl& w) {
    setGlob(w, word(w, 1), 0);
    advance(w, 3);
}

void opGlobInc(WorldImpl& w) {
    setGlob(w, word(w, 1), getGlob(w, word(w, 1)) + 1);
    advance(w, 3);
}

// A 16-bit decrement: the borrow reaches the next byte.
void opGlobDecWord(WorldImpl& w) {
    const uint32_t a = glob(word(w, 1));
    w.wr16(a, (w.rd16(a) - 1) & 0xFFFF);
    advance(w, 3);
}

void opGlobSet(WorldImpl& w) {
    setGlob(w, word(w, 1), b(w, 3));
    advance(w, 4);
}

void opGlobOr(WorldImpl& w) {
    setGlob(w, word(w, 1), getGlob(w, word(w, 1)) | b(w, 3));
    advance(w, 4);
}

void opGlobAndNot(WorldImpl& w) {
    setGlob(w, word(w, 1), getGlob(w, word(w, 1)) & ~b(w, 3));
    advance(w, 4);
}

void opObjToGlob(WorldImpl& w) {
    setGlob(w, word(w, 2), getObj(w, b(w, 1)));
    advance(w, 4);
}

void opGlobToObj(WorldImpl& w) {
    setObj(w, b(w, 1), getGlob(w, word(w, 2)));
    advance(w, 4);
}

void opObjCopy(WorldImpl& w) {
    setObj(w, b(w, 1), getObj(w, b(w, 2)));
    advance(w, 3);
}

void opGlobCopy(WorldImpl& w) {
    setGlob(w, word(w, 1), getGlob(w, word(w, 3)));
    advance(w, 5);
}

// The working offset becomes w1 and the length 1: execution goes on at w1 + 1.
void opJump(WorldImpl& w) {
    w.wr16(worldscript::kOpOffset, word(w, 1));
    advance(w, 1);
}

void opCountDown(WorldImpl& w) {
    const uint32_t k = b(w, 1);
    const uint32_t value = (getObj(w, k) - 1) & 0xFF;
    setObj(w, k, value);
    branchIf(w, value != 0, s(w, 2), 3);
}

void opIfObjZero(WorldImpl& w) { branchIf(w, getObj(w, b(w, 1)) == 0, s(w, 2), 3); }
void opIfObjNonZero(WorldImpl& w) { branchIf(w, getObj(w, b(w, 1)) != 0, s(w, 2), 3); }
void opIfObjNotEqual(WorldImpl& w) { branchIf(w, getObj(w, b(w, 1)) != b(w, 2), s(w, 3), 4); }
void opIfObjEqual(WorldImpl& w) { branchIf(w, getObj(w, b(w, 1)) == b(w, 2), s(w, 3), 4); }
void opIfObjAny(WorldImpl& w) { branchIf(w, (getObj(w, b(w, 1)) & b(w, 2)) != 0, s(w, 3), 4); }
void opIfObjNone(WorldImpl& w) { branchIf(w, (getObj(w, b(w, 1)) & b(w, 2)) == 0, s(w, 3), 4); }
void opIfGlobZero(WorldImpl& w) { branchIf(w, getGlob(w, word(w, 1)) == 0, s(w, 3), 4); }
void opIfGlobNonZero(WorldImpl& w) { branchIf(w, getGlob(w, word(w, 1)) != 0, s(w, 3), 4); }
void opIfGlobNotEqual(WorldImpl& w) { branchIf(w, getGlob(w, word(w, 1)) != b(w, 3), s(w, 4), 5); }
void opIfGlobEqual(WorldImpl& w) { branchIf(w, getGlob(w, word(w, 1)) == b(w, 3), s(w, 4), 5); }
void opIfGlobAny(WorldImpl& w) { branchIf(w, (getGlob(w, word(w, 1)) & b(w, 3)) != 0, s(w, 4), 5); }
void opIfGlobNone(WorldImpl& w) { branchIf(w, (getGlob(w, word(w, 1)) & b(w, 3)) == 0, s(w, 4), 5); }
void opIfGlobBelow(WorldImpl& w) { branchIf(w, getGlob(w, word(w, 1)) < b(w, 3), s(w, 4), 5); }
void opIfGlobAtLeast(WorldImpl& w) { branchIf(w, getGlob(w, word(w, 1)) >= b(w, 3), s(w, 4), 5); }

void opPlace(WorldImpl& w) {
    w.wr16(obj(w, kPosX), word(w, 1));
    w.wr16(obj(w, kPosXFraction), 0);
    w.wr16(obj(w, kPosY), word(w, 3));
    w.wr16(obj(w, kPosYFraction), 0);
    advance(w, 5);
}

void opNothing2(WorldImpl& w) { advance(w, 2); }
void opNothing5(WorldImpl& w) { advance(w, 5); }

void opVelocityX(WorldImpl& w) {
    w.wr16(obj(w, kVelXFraction), word(w, 1));
    w.wr16(obj(w, kVelX), word(w, 3));
    advance(w, 5);
}

void opVelocityY(WorldImpl& w) {
    w.wr16(obj(w, kVelYFraction), word(w, 1));
    w.wr16(obj(w, kVelY), word(w, 3));
    advance(w, 5);
}

void opAnimation(WorldImpl& w) {
    w.lengthReg() = static_cast<int32_t>(b(w, 1));
    worldscript::startObjectAnimation(w);
    advance(w, 2);
}

// The return offset is the opcode after this one; the working offset
// becomes w1 - 1, so execution goes on at w1.
void opCall(WorldImpl& w) {
    const uint32_t here = w.rd16(worldscript::kOpOffset);
    w.wr16(obj(w, kCallReturn), (here + 3) & 0xFFFF);
    w.wr16(worldscript::kOpOffset, (word(w, 1) - 1) & 0xFFFF);
    advance(w, 1);
}

void opReturn(WorldImpl& w) {
    w.wr16(worldscript::kOpOffset, (w.rd16(obj(w, kCallReturn)) - 1) & 0xFFFF);
    advance(w, 1);
}

void opWait(WorldImpl& w) {
    if (countSteps(w, b(w, 1))) advance(w, 2);
    else stop(w);
}

// As opWait, and every waiting step also runs the object's animation.
void opWaitAnimating(WorldImpl& w) {
    if (countSteps(w, b(w, 1))) {
        advance(w, 2);
        return;
    }
    worldscript::runAnimationScript(w);
    stop(w);
}

void opWhileYoung(WorldImpl& w) {
    if (word(w, 1) >= w.rd16(obj(w, kAge))) advance(w, 3);
    else stop(w);
}

void opObjAdd(WorldImpl& w) {
    setObj(w, b(w, 1), getObj(w, b(w, 1)) + b(w, 2));
    advance(w, 3);
}

void opObjSub(WorldImpl& w) {
    setObj(w, b(w, 1), getObj(w, b(w, 1)) - b(w, 2));
    advance(w, 3);
}

void opGlobAdd(WorldImpl& w) {
    setGlob(w, word(w, 1), getGlob(w, word(w, 1)) + b(w, 3));
    advance(w, 4);
}

void opGlobSub(WorldImpl& w) {
    setGlob(w, word(w, 1), getGlob(w, word(w, 1)) - b(w, 3));
    advance(w, 4);
}

// The script ends and the object loop frees its object.
void opEnd(WorldImpl& w) {
    w.setCarry(true);
    w.lengthReg() = 0;
}

}  // namespace worldevent
