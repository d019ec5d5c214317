// Words of an event-script object record that the object motion, the
// animation and the depth buckets use (each holds one console byte unless
// said otherwise), beside the names of AtelObjectWords.h and
// AtelObjectFields.h.
#pragma once

namespace atelmotion {

constexpr int kDepthUnlinked = 5;   // 0 while linked into a depth bucket, 0x80 while not
constexpr int kDepthPrev = 6;       // previous and next operand in the bucket's chain, 0x80 none
constexpr int kDepthNext = 7;
constexpr int kCelShown = 9;        // 0xFF none
constexpr int kAnimRate = 19;       // bits 0-1: animation kind 0-3
constexpr int kFixedCel = 20;       // the cel of animation mode 3
constexpr int kCelsPerDirection = 21;
constexpr int kFirstCel = 22;
constexpr int kFirstInterval = 23;
constexpr int kPattern = 26;        // the pattern of modes 0 and 1
constexpr int kFrameIndex = 27;
constexpr int kAnimMode = 29;       // 0, 1 looping; 2 counted; 3 fixed cel
constexpr int kCountedPattern = 30; // the pattern of mode 2
constexpr int kStepX = 37;          // per-step x velocity (a byte) and its sign
constexpr int kStepXSign = 38;
constexpr int kVelocityX = 41;      // the 16-bit two's-complement x velocity
constexpr int kStepY = 43;
constexpr int kStepYSign = 44;
constexpr int kVelocityY = 47;
constexpr int kArcMove = 55;        // non-zero: the move follows the arc rule
constexpr int kArcAcceleration = 56;
constexpr int kFreeMove = 73;       // non-zero: the move crosses tiles; bit 7 keeps it on
constexpr int kRepeatCount = 74;    // repeats of a counted pattern (1: finished)
constexpr int kScreenX9 = 78;       // 9-bit screen x and y
constexpr int kScreenY9 = 81;
constexpr int kSpritePass = 82;     // 0-2

constexpr int kNone = 0x80;         // an empty operand, an unlinked object
constexpr int kNoCel = 0xFF;

}  // namespace atelmotion
