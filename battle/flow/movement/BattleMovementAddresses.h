// Memory-image bytes of the monsters' movement and the units' idle and
// movement animations. Per-slot arrays are a base plus the monster slot
// (0-7, unit slot + 3); per-member arrays a base plus the party slot.
#pragma once

#include <cstdint>

namespace moveimage {

// Monster movement.
constexpr uint32_t kMoveSlot = 0x2E09C;        // word: the slot being decided
constexpr uint32_t kStepKind = 0x282B5;        // the kind of the step being decided
constexpr uint32_t kMoveKind = 0x2774A;        // 0 none, bit 7 suspended
constexpr uint32_t kRequestedKind = 0x23E0D;   // set by the AI
constexpr uint32_t kRestartKind = 0x23E1D;     // the request to start again after arriving
constexpr uint32_t kRequestedTarget = 0x23E15;
constexpr uint32_t kTarget = 0x27752;
constexpr uint32_t kCountdown = 0x27897;       // frames to the next decision
constexpr uint32_t kPeriod = 0x2789F;          // frames between decisions
constexpr uint32_t kHeading = 0x27786;
constexpr uint32_t kBlockCount = 0x27791;
constexpr uint32_t kArrivals = 0x27829;
constexpr uint32_t kArrivedTargetX = 0x27831;
constexpr uint32_t kArrivedTargetY = 0x27839;
constexpr uint32_t kStartX = 0x278AF;
constexpr uint32_t kStartY = 0x278B7;
constexpr uint32_t kGoalX = 0x285E4;
constexpr uint32_t kGoalY = 0x285EC;
constexpr uint32_t kCircleDirection = 0x285F4;
constexpr uint32_t kEllipseStarted = 0x285FD;
constexpr uint32_t kEllipseCentreX = 0x28605;
constexpr uint32_t kEllipseCentreY = 0x2860D;
constexpr uint32_t kEllipsePhase = 0x28615;
constexpr uint32_t kEllipseTurn = 0x2861D;

// Unit animation.
constexpr uint32_t kGroupOrder = 0x2792D;      // three bytes: this frame's order, 0xFF ends
constexpr uint32_t kDeferFlags = 0x27922;      // + unit: the unit goes first next time
constexpr uint32_t kMemberCountdown = 0x27689;
constexpr uint32_t kMemberFrame = 0x2768C;
constexpr uint32_t kMemberLastState = 0x28103;
constexpr uint32_t kPartyAnimState = 0x28440;
constexpr uint32_t kEscapeCounter = 0x279CF;   // word
constexpr uint32_t kMonsterCountdown = 0x27694;
constexpr uint32_t kMonsterFrame = 0x2769C;
constexpr uint32_t kMonsterPoses = 0x277D9;    // 8 per slot
constexpr uint32_t kMonsterDelays = 0x27799;   // 8 per slot
constexpr uint32_t kFacingMember = 0x2E094;    // word: updateMemberFacing's member
constexpr uint32_t kFacingToken = 0x28098;     // member number, bit 7 update due
constexpr uint32_t kFacingChanges = 0x2E080;
constexpr uint32_t kFacedUnit = 0x279DA;       // + member

}  // namespace moveimage
