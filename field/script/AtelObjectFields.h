// Names of the event-script object words that the script interpreter and its
// opcode families use, beside the ones the field frame already names in
// AtelObjectWords.h. Each word holds one console byte or word.
#pragma once

#include <cstdint>

#include "core/state/AtelObject.h"
#include "field/script/AtelObjectWords.h"

namespace atelword {

constexpr int kLowerPriority = 0;   // sprite priority of the lower half (0x20 normal)
constexpr int kUpperPriority = 1;   // sprite priority of the upper half
constexpr int kRecordCode = 3;      // a monster's battle record code (0x40-0xB7 name records 0-7)
constexpr int kOnScreenMark = 8;    // 0x80 inside the on-screen tracking band
constexpr int kDrawPriority = 10;
constexpr int kPaletteSlot = 11;    // 0xFF none
constexpr int kRunInterval = 12;    // bits 0-6 run every n-th step; bit 7 disabled
constexpr int kWaitCounter = 13;    // steps to the next run
constexpr int kQueueNext = 14;      // next object operand of the run queue, 0x80 end
constexpr int kAnimQueueLink = 15;
constexpr int kFrameDelay = 25;
constexpr int kWalkState = 26;
constexpr int kMoveSpeed = 49;
constexpr int kMoveCount = 50;      // steps of a scripted move to go
constexpr int kMoveActive = 51;
constexpr int kSpriteState = 54;
constexpr int kPriorityLevel = 57;  // 0 most urgent .. 7 base
constexpr int kRefuseCalls = 58;
constexpr int kUserByteA = 59;
constexpr int kUserByteB = 60;
constexpr int kFunctionSlots = 61;  // eight words, one per priority level
constexpr int kCallWaiting = 69;
constexpr int kMessageShown = 70;
constexpr int kResultValue = 72;
constexpr int kPaletteChannel = 75;
constexpr int kWideShift = 83;

// Bytes of the last word (record bytes 336-338).
constexpr int kByteTouchedThisTurn = 0;
constexpr int kByteTouchActive = 1;
constexpr int kByteTouchArmed = 2;

constexpr int kLevels = 8;
constexpr int kBaseLevel = 7;
constexpr int32_t kDisabledBit = 0x80;  // runInterval and runClass: not run

}  // namespace atelword

// The pending or interrupted position of a level (0-7) of an object.
inline int32_t& atelFunctionSlot(AtelObject& object, int level) {
    return object.v[atelword::kFunctionSlots + (level & (atelword::kLevels - 1))];
}
