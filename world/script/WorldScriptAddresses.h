// Image offsets of the world's two byte-code runners: the event-script
// interpreter and the object animation runner, with the animation table the
// bank loading puts into the image.
#pragma once

#include <cstdint>

namespace worldscript {
// 256 little-endian words: the offset in bank 3 of each object animation.
constexpr uint32_t kAnimationTable = 0x3E000;
constexpr uint32_t kAnimationBank = 3;
}  // namespace worldscript

namespace worldobj {
// Event-script fields of the object record (beside those in WorldObject.h).
constexpr uint32_t kCallReturn = 0x05;  // u16 return offset of the script's one call
constexpr uint32_t kStepCounter = 0x0A;   // step counter of the multi-step opcodes
constexpr uint32_t kAnimWait = 0x0E;      // wait counter of the animation's frame and wait commands
constexpr uint32_t kSpriteWord = 0x10;    // u16 copied into the sprite entry with the frame
constexpr uint32_t kOpScratch = 0x32;     // u16 cleared after every completed opcode
constexpr uint32_t kOpTarget = 0x34;      // u16 target of the walking opcodes
// The hold bit of the sprite attributes: the animation stays on its frame.
constexpr uint32_t kHoldFrameBit = 0x40;
}  // namespace worldobj
