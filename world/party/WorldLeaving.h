// A party member leaving the carrier or the second object takes itself off
// the count of members aboard once per leaving.
#pragma once

#include <cstdint>

class WorldImpl;

namespace worldleave {

// The member of party slot `slot` (0 the leader, 1 and 2 the followers)
// takes itself off the count of members aboard in the status byte at
// `status`, unless it already has during this leaving. A count already at 0
// stays there: the flag bits above it are kept.
void countOff(WorldImpl& w, uint32_t slot, uint32_t status);

// The member of party slot `slot` runs under another riding state: its next
// leaving counts it off again.
void clearCountOff(WorldImpl& w, uint32_t slot);

}  // namespace worldleave
