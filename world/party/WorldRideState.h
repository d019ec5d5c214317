// What the party keeps between steps about the carrier it rides.
#pragma once

#include <cstdint>

struct WorldRideState {
    // The party members that have taken themselves off the count of members
    // aboard during the current leaving, one bit per party slot (bit 0 the
    // leader, bits 1 and 2 the followers). The riding state stays "leaving"
    // until that count is back to 0, so each member's leaving step runs on
    // every logic step until then; the bit makes it count off once.
    uint8_t countedOff = 0;
};
