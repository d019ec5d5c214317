// The built-in early-reflection patterns and the speaker cross-feed of the
// surround early reflection.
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

// Indexed by pattern number.
extern const ReflectionPattern kReflectionPatternTable[kReflectionPatterns];
// Row: receiving channel; column: contributing channel.
extern const float kReflectionCrossFeed[kCrossFeedChannels][kCrossFeedChannels];

}  // namespace TAVO::Sd::Driver
