// The built-in early-reflection patterns, the speaker cross-feed and the
// rear pair's shelf: the early stage shared by the surround early reflection
// and the surround reverb.
#pragma once

namespace TAVO::Sd::Driver {

constexpr int kReflectionTaps = 19;
constexpr int kReflectionPatterns = 4;
constexpr int kCrossFeedChannels = 8;

struct ReflectionPattern {
    float leftMs[kReflectionTaps];
    float rightMs[kReflectionTaps];
    float gain[kReflectionTaps];
};

// Indexed by pattern number; unused taps are 0 and have gain 0.
extern const ReflectionPattern kReflectionPatternTable[kReflectionPatterns];
// How many leading taps of each pattern have a gain (the rest are silent).
extern const int kReflectionTapsInUse[kReflectionPatterns];
// Row: receiving channel; column: contributing channel.
extern const float kReflectionCrossFeed[kCrossFeedChannels][kCrossFeedChannels];
// Channels that read with the pattern's right row: front right, back
// right, side right.
inline constexpr bool kReflectionRightSide[kCrossFeedChannels] = {false, true, false, false, false, true, false, true};

// The rear pair hears its reflections through a fixed 400 Hz high shelf at
// -3 dB, which dulls them against the front.
inline constexpr float kRearShelfOmegaTimesRate = 2513.2742f;
inline constexpr float kRearShelfInverseQ = 1.414f;
inline constexpr float kRearShelfGain = 0.707f;

}  // namespace TAVO::Sd::Driver
