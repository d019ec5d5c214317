// Memory-image bytes the sequence's animation, unit-state and movement ops
// use besides the mover records of the object motion (BattleMotionAddresses.h).
// Several carry another name elsewhere; the aliases below keep one byte
// reached under both names.
#pragma once

#include <cstdint>

#include "battle/flow/BattleFlowAddresses.h"

namespace seqactor {

// Gates of the play-once op: set while the op waits for its animation.
constexpr uint32_t kPlayOnceGate = 0x28145;      // + unit
constexpr uint32_t kLatePlayOnceGate = 0x281C0;  // + late object

// Per unit a 16-bit base of its animations in the common pose and interval
// tables, three bytes apart; animation n starts 4n bytes after the base.
constexpr uint32_t kUnitPoseTableBase = flowimage::kMemberPoseBase;       // 0x2FC99 + 3u
constexpr uint32_t kUnitDurationTableBase = flowimage::kMemberDelayBase;  // 0x2FCBA + 3u
constexpr uint32_t kUnitAnimationStride = 4;

// The default movement speed of each unit, set with its sprite parameters
// at the battle start (the battle start calls them sprite rows and size).
constexpr uint32_t kDefaultInterval = flowimage::kUnitSpriteRows;  // 0x2773F + u
constexpr uint32_t kDefaultStep = flowimage::kUnitSpriteSize;      // 0x278BF + u

// Height (display offsets) of each unit.
constexpr uint32_t kUnitOffsetX = 0x284A4;  // + u
constexpr uint32_t kUnitHeight = 0x284AF;   // + u

// Straight and circling moves.
constexpr uint32_t kObjectDirectionCopy = 0x28535;  // + i: second copy of the move direction
constexpr uint32_t kCircleAngle = 0x2E082;          // start angle operand (0xFF: the current direction)

// Outputs of the straight-line velocity the move set-ups read (the move
// geometry writes them).
constexpr uint32_t kMoveVelocityX = 0x28880;     // word, 8.8
constexpr uint32_t kMoveVelocityY = 0x28882;     // word, 8.8
constexpr uint32_t kMoveMajorDistance = 0x28AFE;

// Places a place op moves its unit or object to.
constexpr uint32_t kPlaceX = 0x2E080;
constexpr uint32_t kPlaceY = 0x2E081;

}  // namespace seqactor
