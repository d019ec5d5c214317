// Image offsets of the world's two byte-code runners: the event-script
// interpreter and the object animation runner, with the animation table the
// bank loading puts into the image.
#pragma once

#include <cstdint>

namespace worldscript {
// Working copies of the running event opcode's position.
constexpr uint32_t kOpOffset = 0x2E058;     // u16 offset of the opcode being executed
constexpr uint32_t kOpBank = 0x2E05A;       // byte: console bank of the script
// Working copies of the running animation command's position.
constexpr uint32_t kCommandOffset = 0x2E052;    // u16 offset of the command being executed
constexpr uint32_t kCommandBank = 0x2E054;    // byte: console bank of the animation
// 256 little-endian words: the offset in bank 3 of each object animation.
constexpr uint32_t kAnimationTable = 0x3E000;
constexpr uint32_t kAnimationBank = 3;
// The global variables of the scripts: g[a] is the byte at kGlobalBase + a.
constexpr uint32_t kGlobalBase = 0x2E000;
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
