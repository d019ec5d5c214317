// The action-sequence op bytes: how many there are and how long each op is.
#pragma once

constexpr int kSequenceOpCount = 0xDB;  // op bytes 0x00-0xDA run; 0xDB-0xFF stall their slot
constexpr int kScreenEffectOp = 0x80;
constexpr int kScreenEffectCountMask = 0x0F;
// The ops that play a sound effect: the effect in the first operand,
// centred (kPlaySoundOp on the first effect channel, the op after it on
// the second) or at a target point (kPlaySoundAtPointOp, and the op after
// it); and the actor's weapon's effect from weapon sound table A or B.
constexpr int kPlaySoundOp = 0x78;
constexpr int kPlaySoundAtPointOp = 0x7A;
constexpr int kWeaponSoundAOp = 0x7C;
constexpr int kWeaponSoundBOp = 0x7D;

// Bytes of op `op` including the op byte itself; firstOperand is the byte
// after it (only the screen-effect block needs it). 0 for a byte that is
// not an op.
int sequenceOpLength(int op, int firstOperand);

class SceneBattle;

namespace bseq {

void dispatchSequenceOp(SceneBattle& b, int op);

}  // namespace bseq
