// Times and sample counts that a music works out in floating point from a
// bank's values (tempos, fade times, offsets, rates) made whole: truncated
// toward zero as a cast would, but held to the integer type's range, and 0
// for a value that is not a number, so a damaged bank's values never make
// an out-of-range conversion.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace TAVO::Sd::Magi {

template <class Int>
Int WholeSamples(double value) {
    if (value != value) {
        return 0;
    }
    constexpr double kLowest = static_cast<double>(std::numeric_limits<Int>::min());
    constexpr double kHighest = static_cast<double>(std::numeric_limits<Int>::max());
    if (value <= kLowest) {
        return std::numeric_limits<Int>::min();
    }
    if (value >= kHighest) {
        return std::numeric_limits<Int>::max();
    }
    return static_cast<Int>(value);
}

// A sample position or length worked out in 64 bits (sums and products of
// 32-bit positions, lengths and counts, which cannot overflow there) held to
// the 32-bit range positions are kept in: a damaged bank's values saturate
// at the range's ends instead of wrapping.
inline int32_t ClampedSample(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace TAVO::Sd::Magi
