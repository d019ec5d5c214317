#pragma once

#include <cstddef>
#include <cstdint>

// One channel of the palette animation: eleven words in the order the
// palette animation code reaches them. The field runs channels 0-7, the
// battle 8-10, the special events borrow channel 0.
struct PalAnimaChannel {
    int32_t type = 0;         // kind in the high nibble (kind()); the low byte is the "kind byte"
    int32_t count = 0;        // colours the channel moves
    int32_t firstColour = 0;  // first palette entry it writes
    int32_t step = 0;
    int32_t tick = 0;         // frame counter towards the next step
    int32_t period = 0;       // frames between steps
    int32_t p6 = 0;           // kinds 1, 8: address low; kinds 4-7: variant
    int32_t p7 = 0;           // address high; kinds 4, 5: level; kinds 6, 7: phase
    int32_t p8 = 0;           // target or amplitude
    int32_t frameList = 0;
    int32_t spare = 0;        // the last value written

    int kind() const { return type >> 4; }
};

static_assert(sizeof(PalAnimaChannel) == 44, "a channel is eleven words");
static_assert(offsetof(PalAnimaChannel, p6) == 24 && offsetof(PalAnimaChannel, spare) == 40,
              "channel words keep their order");
