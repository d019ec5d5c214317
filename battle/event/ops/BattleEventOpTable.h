// The battle event-script op bytes: 0x80-0xF9 run an op (index byte & 0x7F),
// 0xFA-0xFE do nothing.
#pragma once

constexpr int kEventOpCount = 122;
constexpr int kFirstEventOp = 0x80;  // op byte of table index 0
// The ops that queue a sound effect for the next frame, the effect in
// their operand: centred, or at tracked point 0.
constexpr int kQueueSoundOp = 0xDC;
constexpr int kQueueSoundAtPointOp = 0xE4;

// Operand bytes after the op of table index `index` (0 outside the table).
int eventOpOperandCount(int index);

class SceneBattle;

namespace bevent {

void dispatchEventOp(SceneBattle& b, int op);

}  // namespace bevent
