// Memory-image bytes the sequence's animation, unit-state and movement ops
// use besides the mover records of the object motion (BattleMotionAddresses.h).
// Several carry another name elsewhere; the aliases below keep one byte
// reached under both names.
#pragma once

#include <cstdint>

#include "battle/flow/BattleFlowAddresses.h"
#include "core/map/Work27000.h"
#include "core/map/Work2F000.h"

namespace seqactor {

// Per unit a 16-bit base of its animations in the common pose and interval
// tables, three bytes apart; animation n starts 4n bytes after the base.
constexpr uint32_t kUnitPoseTableBase = flowimage::kMemberPoseBase;       // 0x2FC99 + 3u
constexpr uint32_t kUnitDurationTableBase = flowimage::kMemberDelayBase;  // 0x2FCBA + 3u
constexpr uint32_t kUnitAnimationStride = 4;

// The default movement speed of each unit, set with its sprite parameters
// at the battle start (the battle start calls them sprite rows and size).
constexpr uint32_t kDefaultInterval = flowimage::kUnitSpriteRows;  // 0x2773F + u
constexpr uint32_t kDefaultStep = flowimage::kUnitSpriteSize;      // 0x278BF + u

}  // namespace seqactor
