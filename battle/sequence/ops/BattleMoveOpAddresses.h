// Memory-image places of the sequence's move ops (moves to a point, walks,
// circles, throws) and of the move geometry they share. The mover records
// themselves are the motion slots (BattleMotionAddresses.h); the ops call
// their fields by other names, listed there.
#pragma once

#include <cstdint>

#include "battle/sequence/BattleSequenceAddresses.h"
#include "core/map/Work28000.h"
#include "core/map/Work2E000.h"

namespace moveopimage {

// What the move-op readers leave for the shared bodies.
constexpr uint32_t kOpLength = seqimage::kOpLength;
constexpr uint32_t kVariant = seqimage::kOpVariant;
constexpr uint32_t kPendingLength = seqimage::kSlotPendingLength;  // + slot

}  // namespace moveopimage
