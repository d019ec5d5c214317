// A musical position on a music's grid: bar, beat and unit, compared in that
// order. Music banks store it as one 32-bit word (bar in the low 16 bits,
// then beat, then unit).
#pragma once

#include <cstdint>

namespace TAVO::Sd::Magi {

class MeterState;

// Grid types: the music's sync types that fall on the bar/beat/unit grid.
enum GridType {
    kGridOneUnit = 2,
    kGridTwoUnits = 3,
    kGridThreeUnits = 4,
    kGridOneBeat = 5,
    kGridTwoBeats = 6,
    kGridOneBar = 7,
    kGridTwoBars = 8,
    kGridFourBars = 9,
    kGridEightBars = 10,
};

struct Timing {
    int16_t bar = 0;
    int8_t beat = 0;
    int8_t unit = 0;

    static Timing FromWord(uint32_t word);
    uint32_t ToWord() const;

    // The grid operations need a meter with a grid (valid, with units per
    // beat and per bar); without one they leave the timing as it is.
    void Normalize(const MeterState& meter);
    void Increment(const MeterState& meter);
    void Decrement(const MeterState& meter);
    void Subtract(const Timing& other, const MeterState& meter);
    void AdvanceByGrid(int gridType, const MeterState& meter);
    // Pure rounding, no meter needed.
    void RoundUpToBar();
    void FloorToGrid(int gridType);
};

inline int CompareTimings(const Timing& a, const Timing& b) {
    if (a.bar != b.bar) {
        return a.bar < b.bar ? -1 : 1;
    }
    if (a.beat != b.beat) {
        return a.beat < b.beat ? -1 : 1;
    }
    if (a.unit != b.unit) {
        return a.unit < b.unit ? -1 : 1;
    }
    return 0;
}
inline bool operator==(const Timing& a, const Timing& b) { return CompareTimings(a, b) == 0; }
inline bool operator!=(const Timing& a, const Timing& b) { return CompareTimings(a, b) != 0; }
inline bool operator<(const Timing& a, const Timing& b) { return CompareTimings(a, b) < 0; }
inline bool operator>(const Timing& a, const Timing& b) { return CompareTimings(a, b) > 0; }

}  // namespace TAVO::Sd::Magi
