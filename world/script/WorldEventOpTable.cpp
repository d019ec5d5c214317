// The world event script's dispatch table: one handler per opcode 0..84.
#include "world/script/WorldEventOps.h"

namespace worldevent {

// Turns an opcode byte into a handler purely by position, so moving, inserting or dropping an
// entry changes the meaning of every opcode after it. Byte 45 picks opNothing2, which only steps
// over 2 bytes; 6 and 65 share opHalt, since a handler is not told which opcode called it. Each
// handler reports back through the length register and, where it stops or branches, the carry. The
// index must be below kOpcodeCount before it is used here. A surplus entry fails to compile, but a
// shortfall compiles and leaves null pointers at the end. The header's extern declaration gives
// this const array its external linkage.
const OpHandler kOpHandlers[kOpcodeCount] = {
    opReset,          opAttrLow,         opAttrHigh,           opCreateUpload,         // 0-3
    opCreatePaletteLoad, opLeaveForField, opHalt,              opSetMapCell,           // 4-7
    opPartySprite,    opStartScript,     opObjClear,           opObjInc,               // 8-11
    opObjDec,         opObjSet,          opObjOr,              opObjAndNot,            // 12-15
    opGlobClear,      opGlobInc,         opGlobDecWord,        opGlobSet,              // 16-19
    opGlobOr,         opGlobAndNot,      opObjToGlob,          opGlobToObj,            // 20-23
    opObjCopy,        opGlobCopy,        opJump,               opCountDown,            // 24-27
    opIfObjZero,      opIfObjNonZero,    opIfObjNotEqual,      opIfObjEqual,           // 28-31
    opIfObjAny,       opIfObjNone,       opIfGlobZero,         opIfGlobNonZero,        // 32-35
    opIfGlobNotEqual, opIfGlobEqual,     opIfGlobAny,          opIfGlobNone,           // 36-39
    opCreateFadeOut,  opCreateFadeIn,    opCreate21F8,         opCreate2194,           // 40-43
    opPlace,          opNothing2,        opVelocityX,          opVelocityY,            // 44-47
    opAnimation,      opMove,            opMoveScrolling,      opQueueTransfer,        // 48-51
    opNativeCall,     opCreateObject,    opCall,               opReturn,               // 52-55
    opWait,           opWaitAnimating,   opWhileYoung,         opSoundEffect18,        // 56-59
    opSoundEffect19,  opMusicUnlessHeld, opRefreshLayer,       opWalkX,                // 60-63
    opWalkY,          opHalt,            opCreateReserved,     opStartReservedScript,  // 64-67
    opEventFlagSet,   opEventFlagClear,  opObjAdd,             opObjSub,               // 68-71
    opGlobAdd,        opGlobSub,         opMusic,              opSoundCommand,         // 72-75
    opIfGlobBelow,    opIfGlobAtLeast,   opNativeCall2,        opCopyMapCells,         // 76-79
    opPutMapChip,     opMoveLayer,       opEnd,                opMoveEffect,           // 80-83
    opNothing5,                                                                        // 84
};

}  // namespace worldevent
