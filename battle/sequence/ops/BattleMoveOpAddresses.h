// Memory-image places of the sequence's move ops (moves to a point, walks,
// circles, throws) and of the move geometry they share. The mover records
// themselves are the motion slots (BattleMotionAddresses.h); the ops call
// their fields by other names, listed there.
#pragma once

#include <cstdint>

#include "battle/sequence/BattleSequenceAddresses.h"

namespace moveopimage {

// The move geometry: flags and results of the straight-line velocity.
constexpr uint32_t kXNegative = 0x2E082;       // 1: the destination lies left of the start
constexpr uint32_t kYNegative = 0x2E083;       // 1: above it
constexpr uint32_t kHalfMajor = 0x2E084;       // half the major distance
constexpr uint32_t kClearedWithFlags = 0x2E085;
constexpr uint32_t kVerticalMajor = 0x2E08C;   // 1: |dy| is the major distance
constexpr uint32_t kClearedToo = 0x2E08D;
constexpr uint32_t kVelocityX = 0x28880;       // word, 8.8
constexpr uint32_t kVelocityY = 0x28882;       // word, 8.8
constexpr uint32_t kMajorDistance = 0x28AFE;   // low byte; also the throw's travel word

// What the move-op readers leave for the shared bodies.
constexpr uint32_t kActorIndex = 0x2E080;      // word: the unit being set up
constexpr uint32_t kOpLength = seqimage::kOpLength;
constexpr uint32_t kVariant = seqimage::kOpVariant;
constexpr uint32_t kPathMode = 0x2E090;        // 2: a half arc
constexpr uint32_t kPendingLength = seqimage::kSlotPendingLength;  // + slot

// Circle operands.
constexpr uint32_t kCircleShape = 0x2E080;     // bit 7 turn the other way, bits 0-6 radius
constexpr uint32_t kCircleStartAngle = 0x2E082;  // 0xFF: the actor's own direction
constexpr uint32_t kCircleQuarterTurns = 0x2E084;
constexpr uint32_t kCircleKind = 0x2E086;
// A unit circles by its display offset around its position, which the op
// moves to the centre; the centre is also kept here.
constexpr uint32_t kUnitCircleCentreX = 0x28A74;  // + u
constexpr uint32_t kUnitCircleCentreY = 0x28A87;  // + u

// The counted walk's operand.
constexpr uint32_t kWalkCountOperand = 0x285BD;

// The throw: the apex above the middle of the path, the frame budget, the
// travel time (both words), and the flags its set-up clears.
constexpr uint32_t kApexX = 0x28AF9;
constexpr uint32_t kApexY = 0x28AFA;
constexpr uint32_t kBudget = 0x28AFC;
constexpr uint32_t kTravel = kMajorDistance;
constexpr uint32_t kThrowFlagsFirst = 0x2E082;
constexpr uint32_t kThrowFlagsLast = 0x2E085;

// The point along a line: its two accumulators (words).
constexpr uint32_t kLineAccumulatorX = 0x2E080;
constexpr uint32_t kLineAccumulatorY = 0x2E082;

}  // namespace moveopimage
