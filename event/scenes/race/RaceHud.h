// What the race's presentation reads out of the race words each step: the
// sprite scale reciprocals, the haze below the horizon, the boost icons and
// the digits of the counters.
#pragma once

#include <cstdint>

namespace racehud {

constexpr int kHazeLines = 192;
constexpr int kHazeMax = 16;  // the darkness of the lines above the horizon
constexpr int kBoostIcons = 3;
constexpr int kMaxDigits = 5;

// 0x100000 / p truncated to a signed 16-bit value; 1 for p = 0.
int scaleReciprocal(int16_t p);
// The sprite's scale in percent from the reciprocal (truncating toward 0).
int scalePercent(int reciprocal);

// Darkness 0..16 of each screen line for a horizon line: 16 above it, then
// from the horizon line down 15, 15, 14, 14, ..., 1, 1 and 0 from the
// 31st line on (the horizon line counted as the first).
void hazeTable(int horizonLine, int out[kHazeLines]);

// The boost display from the boost count and timer.
struct BoostIcons {
    bool gaugeVisible = false;
    int gaugeWidth = 0;
    bool visible[kBoostIcons] = {};
    bool flashing[kBoostIcons] = {};
    bool lastBoost = false;
};
BoostIcons boostIcons(int count, int timer);

// The digits of a counter from the last: at most five, and at least one.
// Returns how many were written into `digits`.
int counterDigits(int value, int digits[kMaxDigits]);

// The remaining distance shown: ((0x80000 - P) >> 9) - bias, never below 0;
// P has the low word `low` and the signed high word `high`.
int remainingDistance(uint16_t low, int16_t high, int bias);

}  // namespace racehud
