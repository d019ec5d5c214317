// The fixed table of the surround reverb's late lines (its early stage reads
// EarlyReflectionPatterns.h). Included by the surround reverb's source alone.
#pragma once

namespace TAVO::Sd::Driver::surroundreverb {

constexpr int kLineCount = 16;

// Delay of each late line at size 30, in milliseconds, by line.
constexpr float kLineDelayMs[kLineCount] = {104.37f, 121.38f, 134.82f, 144.9f,  150.57f, 153.3f,  157.08f, 157.5f,
                                            151.38f, 160.66f, 193.72f, 203.29f, 209.67f, 214.31f, 216.05f, 217.21f};

}  // namespace TAVO::Sd::Driver::surroundreverb
