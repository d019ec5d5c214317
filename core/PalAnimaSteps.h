// The kind steps of the palette animation tick, shared by its two source
// files; not for other callers.
#pragma once

#include <cstdint>

class CommonData;
struct PalAnimaChannel;

namespace palanima {

constexpr int kSourceBank = 0;
constexpr int kWorkBank = 1;
constexpr int kOutputBank = 2;

// The bank colours a channel reaches: first to first + count - 1 cut to
// the bank; empty (first == end) when nothing of it lies inside.
struct ColourRange {
    int first = 0;
    int end = 0;
};
ColourRange bankRange(int64_t first, int64_t count);

// Kinds 4 and 5 (fades) and 6 and 7 (pulses).
void fadeStep(CommonData& common, PalAnimaChannel& channel, bool brighten);
void pulseStep(CommonData& common, PalAnimaChannel& channel, bool brighten);

}  // namespace palanima
