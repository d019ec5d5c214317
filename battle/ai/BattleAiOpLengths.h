// The lengths of the monster action ops (op byte and operands), as the
// console's table gives them, and the step the executor and the random
// branch take over an action.
#pragma once

#include <cstdint>

namespace battleai {

constexpr int kActionOpsWithLength = 0x17;
// Indexed by action op: its length in bytes. Ops 0x03, 0x04 and 0x05 have
// no real length here (0, 255, 255).
constexpr uint8_t kActionOpLengths[kActionOpsWithLength] = {
    4, 4, 8, 0, 255, 255, 4, 4, 4, 2, 4, 6, 5, 4, 2, 3, 6, 11, 18, 3, 11, 18, 14,
};
constexpr int kLengthUnknown = 255;

// How far the cursor moves past the action op: op 0x03 has no operands and
// moves one byte on (its table entry of 0 would hold the monster on it for
// good); 0 for an op whose length is not known (0x04 and 0x05 reached
// unprepared, or a byte outside the table), which the callers treat as the
// end of what they can step over instead of jumping into other data.
constexpr int actionOpStep(int op) {
    if (op < 0 || op >= kActionOpsWithLength) return 0;
    const int n = kActionOpLengths[op];
    if (n == kLengthUnknown) return 0;
    return n == 0 ? 1 : n;
}

}  // namespace battleai
