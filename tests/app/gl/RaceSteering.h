// How the demo's race tests steer a boat as a player who knows the race
// would: away from the ferryman's boat before a pull, so that the pull does
// not run the boat into his.
#pragma once

#include <cstdint>
#include <cstdlib>

#include "core/runtime/MemoryImage.h"
#include "event/engine/SpecialEventRaceAddresses.h"
#include "ui/input/PadButton.h"

namespace apptest {

// The direction away from the ferryman's boat across the river, or toward
// the middle when the two row side by side (one of them may be against a
// bank), for the two boats' lanes. Lanes run from 0 at the right to 0x7000
// at the left.
inline uint32_t raceAwayFromFerryman(int player, int rival) {
    constexpr int kBeside = 0x1800;  // lanes closer than this: side by side
    constexpr int kMiddle = 0x3800;
    const bool left = std::abs(player - rival) < kBeside ? player < kMiddle : player >= rival;
    return left ? PadButton::kLeft : PadButton::kRight;
}

// The same for the race running in the memory image.
inline uint32_t raceAwayFromFerryman() {
    return raceAwayFromFerryman(static_cast<int>(memoryImage->read16(raceaddr::kPlayer.lane)),
                                static_cast<int>(memoryImage->read16(raceaddr::kRival.lane)));
}

}  // namespace apptest
