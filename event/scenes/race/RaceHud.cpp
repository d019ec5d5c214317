/*
 * Turns raw race values into display values with whole-number arithmetic, keeping nothing between
 * calls. The result of scaleReciprocal is what scalePercent takes.
 */
#include "event/scenes/race/RaceHud.h"

#include "core/runtime/WordMath.h"

namespace racehud {

namespace {
constexpr int32_t kRhScaleUnit = 0x100000;
constexpr int kRhPercentUnit = 4096;
constexpr int kRhHazeStart = 32;
constexpr int kRhGaugeSlots = 16;
constexpr int kRhGaugeShift = 3;
constexpr int64_t kRhCourseEnd = 0x80000;
constexpr int kRhDistanceShift = 9;
}  // namespace

int scaleReciprocal(int16_t p) {
    if (p == 0) return 1;
    return signed16(static_cast<uint32_t>(kRhScaleUnit / p));
}

// p = 256 gives the reciprocal 4096 and so 100 percent; p = 512 gives 2048 and 50.
int scalePercent(int reciprocal) { return reciprocal * 100 / kRhPercentUnit; }

void hazeTable(int horizonLine, int out[kHazeLines]) {
    int a = kRhHazeStart;
    for (int y = 0; y < kHazeLines; ++y) {
        if (y >= horizonLine && a > 0) --a;
        out[y] = a / 2;
    }
}

BoostIcons boostIcons(int count, int timer) {
    BoostIcons b;
    b.gaugeVisible = count >= 1;
    // The gauge loses one slot for each 8 units of timer: 40 leaves 16 - 5 = 11.
    b.gaugeWidth = kRhGaugeSlots - (timer >> kRhGaugeShift);
    for (int i = 0; i < kBoostIcons; ++i) {
        b.visible[i] = i < count;
        b.flashing[i] = count == i + 1 && timer < 1;
        if (b.flashing[i]) b.lastBoost = true;
    }
    return b;
}

int counterDigits(int value, int digits[kMaxDigits]) {
    if (value < 0) value = 0;
    int n = 0;
    // The test comes last so that 0 still yields one digit. Past five digits the leading ones are
    // dropped: 123456 gives 6, 5, 4, 3, 2.
    do {
        digits[n++] = value % 10;
        value /= 10;
    } while (value != 0 && n < kMaxDigits);
    return n;
}

int remainingDistance(uint16_t low, int16_t high, int bias) {
    const int64_t p = static_cast<int64_t>(high) * 0x10000 + low;
    const int64_t shown = ((kRhCourseEnd - p) >> kRhDistanceShift) - bias;
    return shown < 0 ? 0 : static_cast<int>(shown);
}

}  // namespace racehud
