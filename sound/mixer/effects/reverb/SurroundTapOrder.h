// The surround reverb keeps its frames in "tap order": the lanes that read
// the early-reflection pattern's left row first, those that read its right
// row second, so that one tap is a four-float read at the left delay and one
// at the right delay, with no per-lane choice. Every stage after the taps
// works lane by lane with the same coefficient on each lane, so only the
// cross-feed, the rear shelf's lanes and the final mix with the dry frame
// need to know where a lane sits.
#pragma once

#include "sound/mixer/effects/Lane8.h"
#include "sound/mixer/effects/reverb/EarlyReflectionPatterns.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace TAVO::Sd::Driver::surroundtaps {

constexpr int kTapLanes = 8;

// The frame lane held at each tap-order position. The centre (lane 2) is
// silent in the reverb's history once folded into the front pair, so it can
// sit in the right half whatever its row.
constexpr int kTapOrderLane[kTapLanes] = {0, 3, 4, 6, 1, 5, 7, 2};
constexpr int kSilentCentreLane = 2;

// The tap-order position of each frame lane.
constexpr int tapPositionOf(int lane) {
    for (int p = 0; p < kTapLanes; ++p) {
        if (kTapOrderLane[p] == lane) {
            return p;
        }
    }
    return -1;
}

constexpr bool tapOrderMatchesTheRows() {
    for (int p = 0; p < kTapLanes; ++p) {
        const int lane = kTapOrderLane[p];
        const bool rightHalf = p >= kTapLanes / 2;
        if (lane != kSilentCentreLane && kReflectionRightSide[lane] != rightHalf) {
            return false;
        }
        if (tapPositionOf(lane) != p) {
            return false;
        }
    }
    return true;
}
static_assert(tapOrderMatchesTheRows(), "the left half must hold the left-row lanes, the right half the right-row ones");

// Frame order to tap order and back, for any lane type, through memory.
template <class Lanes>
inline Lanes ToTapOrder(const Lanes& frame) {
    alignas(16) float in[kTapLanes];
    alignas(16) float out[kTapLanes];
    frame.Store(in);
    for (int p = 0; p < kTapLanes; ++p) {
        out[p] = in[kTapOrderLane[p]];
    }
    return Lanes::Load(out);
}

template <class Lanes>
inline Lanes FromTapOrder(const Lanes& taps) {
    alignas(16) float in[kTapLanes];
    alignas(16) float out[kTapLanes];
    taps.Store(in);
    for (int p = 0; p < kTapLanes; ++p) {
        out[kTapOrderLane[p]] = in[p];
    }
    return Lanes::Load(out);
}

// Folds the centre into the front pair of a frame in place (each front
// lane plus the centre times `fold`, the centre silent) and returns the
// folded frame in tap order.
template <class Lanes>
inline Lanes FoldCentreToTapOrder(float* frame, float fold) {
    frame[0] += fold * frame[kSilentCentreLane];
    frame[1] += fold * frame[kSilentCentreLane];
    frame[kSilentCentreLane] = 0.0f;
    return ToTapOrder(Lanes::Load(frame));
}

// One tap: the left half of the frame at the left delay, the right half of
// the frame at the right delay.
template <class Lanes>
inline Lanes LoadTapHalves(const float* leftFrame, const float* rightFrame) {
    alignas(16) float both[kTapLanes];
    for (int p = 0; p < kTapLanes / 2; ++p) {
        both[p] = leftFrame[p];
        both[p + kTapLanes / 2] = rightFrame[p + kTapLanes / 2];
    }
    return Lanes::Load(both);
}

template <>
inline Lane8 LoadTapHalves<Lane8>(const float* leftFrame, const float* rightFrame) {
    return {Lane8::Load(leftFrame).lo, Lane8::Load(rightFrame).hi};
}

#if defined(__SSE2__)
// The same moves as register shuffles.
inline Lane8 ToTapOrder(const Lane8& frame) {
    const __m128 lo = frame.lo;
    const __m128 hi = frame.hi;
    const __m128 left = _mm_shuffle_ps(lo, hi, _MM_SHUFFLE(2, 0, 3, 0));  // f0 f3 f4 f6
    const __m128 mixed = _mm_shuffle_ps(lo, hi, _MM_SHUFFLE(3, 1, 2, 1));  // f1 f2 f5 f7
    return {left, _mm_shuffle_ps(mixed, mixed, _MM_SHUFFLE(1, 3, 2, 0))};  // f1 f5 f7 f2
}

// The fold in registers: the frame is read and written whole, so the read
// never waits for narrower writes to the same bytes.
template <>
inline Lane8 FoldCentreToTapOrder<Lane8>(float* frame, float fold) {
    const Lane8 in = Lane8::Load(frame);
    const __m128 lo = in.lo;
    const __m128 centre = _mm_mul_ps(_mm_set1_ps(fold), _mm_shuffle_ps(lo, lo, _MM_SHUFFLE(2, 2, 2, 2)));
    const __m128 front = _mm_add_ps(lo, centre);                                 // lanes 0 and 1
    const __m128 withoutCentre = _mm_and_ps(lo, _mm_castsi128_ps(_mm_set_epi32(-1, 0, -1, -1)));  // f0 f1 0 f3
    const Lane8 folded = {_mm_shuffle_ps(front, withoutCentre, _MM_SHUFFLE(3, 2, 1, 0)), in.hi};
    folded.Store(frame);
    return ToTapOrder(folded);
}

inline Lane8 FromTapOrder(const Lane8& taps) {
    const __m128 left = taps.lo;   // f0 f3 f4 f6
    const __m128 right = taps.hi;  // f1 f5 f7 f2
    const __m128 pairs = _mm_unpacklo_ps(left, right);                        // f0 f1 f3 f5
    const __m128 middle = _mm_shuffle_ps(right, pairs, _MM_SHUFFLE(2, 2, 3, 3));  // f2 f2 f3 f3
    const __m128 back = _mm_shuffle_ps(left, right, _MM_SHUFFLE(2, 1, 3, 2));     // f4 f6 f5 f7
    return {_mm_shuffle_ps(pairs, middle, _MM_SHUFFLE(2, 0, 1, 0)), _mm_shuffle_ps(back, back, _MM_SHUFFLE(3, 1, 2, 0))};
}
#endif

}  // namespace TAVO::Sd::Driver::surroundtaps
