/*
 * Runs the field objects' event scripts opcode by opcode from the memory image. initObjects resets
 * the records and runs their function 0, which has to come before runStartupList; after that
 * buildQueue links the objects that are due and runQueue takes them off one by one for a turn in
 * runObject. Opcode handlers work on the shared position, next and currentOperand, and the carry
 * bit tells the turn whether to go on. Calls move an object between priority levels: a lower
 * number is more urgent, and each level's slot keeps a position to start or resume. A stop code
 * other than kAtelRun goes straight up to the caller.
 */
#include "field/script/AtelInterpreter.h"

#include "core/runtime/MemoryImage.h"
#include "core/state/CommonData.h"
#include "core/state/PlayData.h"
#include "engine/base/LogOnce.h"
#include "field/context/FieldContext.h"
#include "field/script/AtelObjectFields.h"
#include "field/script/AtelScript.h"
#include "field/script/ops/AtelPatches.h"
#include "field/objects/FieldPartyFollow.h"

namespace {

// Each variable owns two ints, so variable 3 is ints 518 and 519; the second holds the high byte
// of a 16-bit value.
constexpr int kVariableBase = 512;         // PlayData int of script variable 0
constexpr int kStartupInterval = 4;        // every object runs every 4th step until a script says otherwise
constexpr int kOrdinaryRunClass = 7;       // queued at the tail
constexpr int32_t kOffMap = 0xFF;          // tile of an object not placed yet
constexpr int32_t kOffMapPos = 0xFF00;
constexpr int kStartupMoveSpeed = 16;
constexpr int kStartupUserByteA = 3;
constexpr int32_t kStartupPriority = 32;
constexpr int32_t kNoPalette = 0xFF;
constexpr int32_t kNoPaletteChannel = 0xFFFF;
constexpr int kTouchSensorChara = 121;  // a touch-sensor object
constexpr int kTouchOpcode = 0x31;
// Flag entry 0: the field's control bits that a map start clears; entry 62 bit 7.
constexpr int32_t kControlBitsCleared = 0x04 | 0x40 | 0x80;
constexpr int32_t kControlBitPartyIdle = 0x40;
constexpr int kFlagEntry62 = 62;
constexpr int kInteractionVariable = 9;  // bit 0 raises the interaction flag
// Ints the movement and motion code owns and a map start clears.
constexpr int kClearedMotionWords[] = {29, 30, 71, 73, 74};
constexpr int kClearedAllRecordWords[] = {37, 38, 41, 43, 44, 47};
constexpr int kClearedBeforeStartup = 55;

int32_t& word(AtelObject& object, int w) { return object.v[w]; }

}  // namespace

AtelInterpreter::AtelInterpreter(FieldContext& fieldContext) : context(fieldContext) {}

// An operand is twice the record index, so 6 is record 3. The mask drops bit 7, which marks no
// object, so call, redirectTo and runQueue test that bit before coming here.
AtelObject& AtelInterpreter::object(int operand) { return context.commonData->fieldObjects[(operand & 0x7E) >> 1]; }
AtelObject& AtelInterpreter::current() { return object(currentOperand); }

// k counts from the opcode byte itself, so the first operand is at k = 1.
uint8_t AtelInterpreter::operandByte(int k) const {
    return context.image->read8(atelscript::address(static_cast<uint32_t>(position) + static_cast<uint32_t>(k)));
}
uint16_t AtelInterpreter::operandWord(int k) const {
    return static_cast<uint16_t>(operandByte(k) | (operandByte(k + 1) << 8));
}

void AtelInterpreter::setContinue(bool goOn) {
    if (goOn) {
        context.p |= Asm::kCarry;
    } else {
        context.p &= static_cast<uint8_t>(~Asm::kCarry);
    }
}
bool AtelInterpreter::continues() const { return (context.p & Asm::kCarry) != 0; }

void AtelInterpreter::advance(int length) {
    next = static_cast<uint16_t>(position + length);
    setContinue(true);
}
void AtelInterpreter::advanceAndYield(int length) {
    next = static_cast<uint16_t>(position + length);
    setContinue(false);
}
// The same opcode runs again on the object's next turn, which is how a handler can wait.
void AtelInterpreter::stayAndYield() {
    next = position;
    setContinue(false);
}
void AtelInterpreter::jumpForward(int k) {
    // The distance counts from its own byte: at position 0x100 with k = 1 and a byte of 5, next is
    // 0x106.
    next = static_cast<uint16_t>(position + k + operandByte(k));
    setContinue(true);
}

int32_t AtelInterpreter::variable(int v) const { return context.playData->vars[kVariableBase + 2 * (v & 0xFF)]; }
void AtelInterpreter::setVariable(int v, int32_t value) {
    context.playData->vars[kVariableBase + 2 * (v & 0xFF)] = value & 0xFF;
}
int32_t AtelInterpreter::variable16(int v) const {
    const int32_t* vars = context.playData->vars + kVariableBase + 2 * (v & 0xFF);
    return (vars[0] & 0xFF) | ((vars[1] & 0xFF) << 8);
}
void AtelInterpreter::setVariable16(int v, int32_t value) {
    int32_t* vars = context.playData->vars + kVariableBase + 2 * (v & 0xFF);
    vars[0] = value & 0xFF;
    vars[1] = (value >> 8) & 0xFF;
}

// --- Calls -------------------------------------------------------------------

bool AtelInterpreter::isRun(const AtelObject& target) {
    // Either word can switch an object off; resetRecords uses the run class to keep records past
    // objectCount from taking calls.
    return (target.v[atelword::kRunClass] & atelword::kDisabledBit) == 0 &&
           (target.v[atelword::kRunInterval] & atelword::kDisabledBit) == 0;
}

bool AtelInterpreter::acceptsCalls(const AtelObject& target) const {
    return target.v[atelword::kRefuseCalls] == 0 && isRun(target);
}

// fp holds the level in its high four bits and the function in the low four: 0x32 asks for
// function 2 at level 3. A more urgent call starts at once, a less urgent one waits in its level's
// slot for returnFromLevel, and one at the current level or for a filled slot is dropped.
void AtelInterpreter::call(int targetOperand, int fp) {
    const int level = fp >> 4;
    if ((targetOperand & 0x80) != 0 || level >= atelword::kLevels) return;  // no object, or no such level
    AtelObject& target = object(targetOperand);
    if (!acceptsCalls(target)) return;
    const int targetLevel = target.v[atelword::kPriorityLevel] & (atelword::kLevels - 1);
    const uint16_t entry = atelscript::functionEntry(*context.image, targetOperand, fp & 15);
    if (level < targetLevel) {
        // The running object calling itself resumes after the call.
        const bool self = (targetOperand & 0x7E) == (currentOperand & 0x7E);
        // For the running object kScriptPos still points at the calling opcode, because runObject
        // stores it only after the handler. Saving next avoids repeating the call, so the handler
        // must have advanced next beforehand.
        atelFunctionSlot(target, targetLevel) = self ? next : target.v[atelword::kScriptPos];
        target.v[atelword::kScriptPos] = entry;
        target.v[atelword::kPriorityLevel] = level;
        target.v[atelword::kMoveActive] = 0;
        target.v[atelword::kMoveCount] = 0;
        // runObject copies next into kScriptPos afterwards and would otherwise undo the jump.
        if (self) next = entry;
        return;
    }
    if (level > targetLevel && atelFunctionSlot(target, level) == 0) atelFunctionSlot(target, level) = entry;
}

// Ends the current level and goes on with the most urgent filled slot below it, or the base level.
// Only kScriptPos changes, so for the running object next has to be brought into line before
// runObject stores it.
void AtelInterpreter::returnFromLevel(AtelObject& target) {
    int level = target.v[atelword::kPriorityLevel] & (atelword::kLevels - 1);
    if (level == atelword::kBaseLevel) return;
    atelFunctionSlot(target, level) = 0;
    for (++level; level < atelword::kBaseLevel; ++level) {
        if (atelFunctionSlot(target, level) != 0) break;
    }
    target.v[atelword::kPriorityLevel] = level;
    // An empty base slot (a record a script has broken) keeps the position.
    if (atelFunctionSlot(target, level) != 0) target.v[atelword::kScriptPos] = atelFunctionSlot(target, level) & 0xFFFF;
}

// --- Start-up ------------------------------------------------------------------

void AtelInterpreter::resetRecords() {
    AtelObject* objects = context.commonData->fieldObjects;
    for (int i = 0; i < objectCount; ++i) {
        AtelObject& o = objects[i];
        o.v[atelword::kScriptPos] = atelscript::functionEntry(*context.image, 2 * i, 0);
        o.v[atelword::kPriorityLevel] = atelword::kBaseLevel;
        o.v[atelword::kRefuseCalls] = 0;
        o.v[atelword::kRunInterval] = kStartupInterval;
        o.v[atelword::kWaitCounter] = 0;
        o.v[atelword::kQueueNext] = kNoObject;
        o.v[atelword::kAnimQueueLink] = kNoObject;
    }
    // This pass covers the whole array and the next only the map's objects, so records past
    // objectCount stay disabled.
    for (AtelObject& o : context.commonData->fieldObjects) {
        o.v[atelword::kRunClass] = atelword::kDisabledBit;
        o.v[atelword::kCharaNumber] = 0;
    }
    for (int i = 0; i < objectCount; ++i) {
        AtelObject& o = objects[i];
        o.v[atelword::kRunClass] = kOrdinaryRunClass;
        o.v[atelword::kXFraction] = 0;
        o.v[atelword::kTileX] = kOffMap;
        o.v[atelword::kPosX] = kOffMapPos;
        o.v[atelword::kYFraction] = 0;
        o.v[atelword::kTileY] = kOffMap;
        o.v[atelword::kPosY] = kOffMapPos;
        o.v[atelword::kWideShift] = 0;
        o.setLastWordByte(atelword::kByteTouchedThisTurn, 0);
        o.setLastWordByte(atelword::kByteTouchActive, 0);
        o.setLastWordByte(atelword::kByteTouchArmed, 0);
        o.v[atelword::kMoveSpeed] = kStartupMoveSpeed;
        o.v[atelword::kMoveCount] = 0;
        o.v[atelword::kMoveActive] = 0;
        o.v[atelword::kMessageShown] = 0;
        o.v[atelword::kVisible] = 1;
        o.v[atelword::kUserByteA] = kStartupUserByteA;
        o.v[atelword::kUserByteB] = 0;
        o.v[atelword::kCallWaiting] = 0;
        for (int w : kClearedMotionWords) word(o, w) = 0;
        o.v[atelword::kLowerPriority] = kStartupPriority;
        o.v[atelword::kUpperPriority] = kStartupPriority;
        o.v[atelword::kDrawPriority] = 0x80;
        o.v[atelword::kPaletteSlot] = kNoPalette;
        o.v[atelword::kPaletteChannel] = kNoPaletteChannel;
    }
    for (AtelObject& o : context.commonData->fieldObjects) {
        for (int w : kClearedAllRecordWords) word(o, w) = 0;
        for (int level = 0; level < atelword::kLevels; ++level) atelFunctionSlot(o, level) = 0;
    }
}

// objectCount has to be read before resetRecords and queueLimit use it, and the records must be
// reset before any script runs, since a call can reach another object's record.
int AtelInterpreter::initObjects() {
    PlayData& play = *context.playData;
    CommonData& common = *context.commonData;
    for (int i = kVariableBase; i < PlayData::kVars; ++i) play.vars[i] = 0;
    objectCount = atelscript::objectCount(*context.image);
    resetRecords();
    queueHead = queueTail = kNoObject;
    common.flagEntry(0) &= ~kControlBitsCleared;
    common.flagEntry(kFlagEntry62) &= ~0x80;
    queueLimit = 2 * objectCount;
    reportMarker = 0;
    // One allowance serves all objects, as runToEnd lowers it by reference. Once it is spent,
    // later objects execute nothing here and start function 0 in their ordinary turns.
    int stepsLeft = kStartupStepLimit;
    for (int i = 0; i < objectCount; ++i) {
        AtelObject& o = common.fieldObjects[i];
        o.v[atelword::kSpriteState] = 0;
        o.v[kClearedBeforeStartup] = 0;
        // resetRecords zeroed this word, so bit 7 comes from start-up code that ran earlier in
        // this loop.
        if ((o.v[atelword::kCharaNumber] & 0x80) != 0) continue;
        currentOperand = 2 * i;
        const int stop = runToEnd(true, stepsLeft);
        if (stop != kAtelRun) return stop;
    }
    partyfollow::initLeaderLevel(context);
    return kAtelRun;
}

// Runs function 1 of object 0 with the patch hooks off and a fresh opcode allowance.
int AtelInterpreter::runStartupList() {
    context.commonData->flagEntry(0) &= ~kControlBitPartyIdle;
    currentOperand = 0;
    current().v[atelword::kScriptPos] = atelscript::functionEntry(*context.image, 0, 1);
    int stepsLeft = kStartupStepLimit;
    return runToEnd(false, stepsLeft);
}

int AtelInterpreter::restartObject() {
    AtelObject& o = current();
    o.v[atelword::kScriptPos] = atelscript::functionEntry(*context.image, currentOperand, 0);
    int stepsLeft = kStartupStepLimit;
    const int stop = runToEnd(true, stepsLeft);
    if (stop != kAtelRun) return stop;
    // The slots and level are reset only when no stop code came; a stop returns above and leaves
    // them.
    for (int level = 0; level < atelword::kLevels; ++level) atelFunctionSlot(o, level) = 0;
    o.v[atelword::kPriorityLevel] = atelword::kBaseLevel;
    return kAtelRun;
}

void AtelInterpreter::redirect(int operand) { redirectTo(operand, atelscript::kSharedRoutinePosition); }

// Forces an object to level 0 at the given position, saving its old position in its level's slot
// so that returnFromLevel can resume it. An object already at level 0 is left alone, as nothing
// outranks it.
void AtelInterpreter::redirectTo(int operand, uint16_t to) {
    if ((operand & 0x80) != 0) return;
    AtelObject& o = object(operand);
    const int level = o.v[atelword::kPriorityLevel] & (atelword::kLevels - 1);
    if ((o.v[atelword::kRunClass] & atelword::kDisabledBit) != 0 || level == 0) return;
    atelFunctionSlot(o, level) = o.v[atelword::kScriptPos];
    o.v[atelword::kScriptPos] = to;
    o.v[atelword::kPriorityLevel] = 0;
    o.v[atelword::kMoveActive] = 0;
    o.v[atelword::kMoveCount] = 0;
    // Otherwise buildQueue would first count out the old wait.
    o.v[atelword::kWaitCounter] = 0;
}

// Runs the current object from scriptPos to its 0x00 without budget or
// continue flag, taking its opcodes from stepsLeft; scriptPos ends after the
// 0x00, or where the opcodes ran out.
int AtelInterpreter::runToEnd(bool hooks, int& stepsLeft) {
    AtelObject& o = current();
    position = static_cast<uint16_t>(o.v[atelword::kScriptPos]);
    for (; stepsLeft > 0; --stepsLeft) {
        opcode = context.image->read8(atelscript::address(position));
        if (opcode == 0x00) {
            o.v[atelword::kScriptPos] = static_cast<uint16_t>(position + 1);
            return kAtelRun;
        }
        // A handler that leaves next alone repeats its opcode.
        next = position;
        // With hooks on, a true result from atelPatchBefore takes the place of the handler.
        if (!hooks || !atelPatchBefore(*this)) atelHandler(opcode)(*this);
        if (hooks) atelPatchAfter(*this);
        const int stop = stopCode();
        // Returns before next is stored, so this loop has not moved kScriptPos past the stopping
        // opcode.
        if (stop != kAtelRun) return stop;
        position = next;
        o.v[atelword::kScriptPos] = position;
    }
    o.v[atelword::kScriptPos] = position;
    cocos2d::logOnce("field: the map's start-up code runs on past its opcode limit; what is left goes on in its turns");
    return kAtelRun;
}

// --- The run queue ---------------------------------------------------------------

void AtelInterpreter::buildQueue() {
    AtelObject* objects = context.commonData->fieldObjects;
    for (int i = 0; i < objectCount; ++i) {
        AtelObject& o = objects[i];
        const int operand = 2 * i;
        if ((o.v[atelword::kRunInterval] & atelword::kDisabledBit) != 0) continue;
        // Only the low byte counts. From an interval of 4 it goes 3, 2, 1, 0, so the object is
        // queued on every fourth build; a counter already at 0, as after resetRecords, queues it
        // at once.
        if ((o.v[atelword::kWaitCounter] & 0xFF) != 0) {
            o.v[atelword::kWaitCounter] = (o.v[atelword::kWaitCounter] & ~0xFF) | ((o.v[atelword::kWaitCounter] - 1) & 0xFF);
            if ((o.v[atelword::kWaitCounter] & 0xFF) != 0) continue;
        }
        const int runClass = o.v[atelword::kRunClass];
        if ((runClass & atelword::kDisabledBit) != 0) continue;
        if (runClass == 0) {
            if (queueHead == operand) continue;
            // Class 0 goes in at the head, so of two such objects the later record runs first.
            o.v[atelword::kQueueNext] = queueHead;
            if (queueHead == kNoObject) queueTail = operand;
            queueHead = operand;
        } else {
            // An object already queued is either the tail or has a link. Skipping it leaves the
            // counter at 0, so the next build tries again.
            if (queueTail == operand || o.v[atelword::kQueueNext] != kNoObject) continue;
            if (queueHead == kNoObject) {
                queueHead = operand;
            } else {
                object(queueTail).v[atelword::kQueueNext] = operand;
            }
            queueTail = operand;
        }
        o.v[atelword::kWaitCounter] = o.v[atelword::kRunInterval];
    }
}

int AtelInterpreter::runQueue() {
    const int leader = context.playData->partyObjects[0];
    if ((leader & 0x80) == 0 && object(leader).v[atelword::kWalkState] != 0) {
        context.commonData->flagEntry(0) &= ~kControlBitPartyIdle;
    }
    // Every object is linked at most once, so a queue longer than the
    // records is a broken link: stop there.
    for (int guard = 0; (queueHead & 0x80) == 0 && guard < FieldContext::kObjectSlots; ++guard) {
        const int operand = queueHead;
        AtelObject& o = object(operand);
        if (queueHead == queueTail) {
            queueHead = queueTail = kNoObject;
        } else {
            queueHead = o.v[atelword::kQueueNext];
        }
        // Unlinked before its turn, because buildQueue takes a leftover link as a sign that the
        // object is still queued.
        o.v[atelword::kQueueNext] = kNoObject;
        const int stop = runObject(operand);
        // Objects still linked stay queued for the next runQueue call.
        if (stop != kAtelRun) return stop;
    }
    return kAtelRun;
}

int AtelInterpreter::runObject(int operand) {
    currentOperand = operand & 0x7E;
    AtelObject& o = current();
    // The tile at the start of the turn, to tell at a touch opcode whether the object has moved
    // since.
    const int32_t touchX = o.v[atelword::kTileX];
    const int32_t touchY = o.v[atelword::kTileY];
    const bool sensor = o.v[atelword::kCharaNumber] == kTouchSensorChara;
    o.setLastWordByte(atelword::kByteTouchedThisTurn, 0);
    if ((variable(kInteractionVariable) & 1) != 0) interactionFlag = 1;
    remainingBudget = context.playData->opcodeBudget;
    if (remainingBudget <= 0) return kAtelRun;
    position = static_cast<uint16_t>(o.v[atelword::kScriptPos]);
    // Opcode 0x31 can give its budget back, so a loop made of it might never use the budget up;
    // this limit ends such a turn.
    for (int steps = 0; steps < kTurnStepLimit; ++steps) {
        opcode = context.image->read8(atelscript::address(position));
        next = position;
        if (!atelPatchBefore(*this)) atelHandler(opcode)(*this);
        atelPatchAfter(*this);
        if (opcode == kTouchOpcode &&
            (sensor || (o.v[atelword::kTileX] == touchX && o.v[atelword::kTileY] == touchY))) {
            o.setLastWordByte(atelword::kByteTouchedThisTurn, 1);
            o.setLastWordByte(atelword::kByteTouchArmed, 1);
            // Cancels the decrement below, making this opcode free.
            ++remainingBudget;
            context.probeApproachEvent(currentOperand);
        }
        const int stop = stopCode();
        if (stop != kAtelRun) return stop;
        // A call or return on the running object itself may have moved it.
        position = next;
        o.v[atelword::kScriptPos] = position;
        // A cleared carry ends the turn with the new position already stored, so the next turn
        // resumes there.
        if (!continues()) break;
        if (--remainingBudget <= 0) break;
    }
    o.v[atelword::kScriptPos] = position;
    return kAtelRun;
}

// The stop code after `opcode` at `position`.
int AtelInterpreter::stopCode() const {
    switch (opcode) {
    // 0xC5 stops the frame only when the carry was left clear.
    case 0xC5: return continues() ? kAtelRun : kAtelYieldFrame;
    case 0xDF:
    case 0xE1: return kAtelEndLogic;
    case 0xFF: {
        const int sub = operandByte(1);
        if (sub < 0x90) return kAtelYieldFrame;
        // Of the sub-codes from 0x90 up, those ending in 6 stop: 0x96 does, 0x91 runs on.
        return (sub & 0x0F) == 6 ? kAtelToEndOfFrame : kAtelRun;
    }
    default: return kAtelRun;
    }
}
