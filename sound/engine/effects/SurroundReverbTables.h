// The fixed tables of the surround reverb: line delays, early-reflection
// tap patterns and gains, and the early cross-feed between speakers.
// Included by the surround reverb's source alone.
#pragma once

namespace TAVO::Sd::Driver::surroundreverb {

constexpr int kLineCount = 16;
constexpr int kTapCount = 19;
constexpr int kPatternCount = 4;
constexpr int kTapSetCount = 2;

// Delay of each late line at size 30, in milliseconds, by line.
constexpr float kLineDelayMs[kLineCount] = {104.37f, 121.38f, 134.82f, 144.9f,  150.57f, 153.3f,  157.08f, 157.5f,
                                            151.38f, 160.66f, 193.72f, 203.29f, 209.67f, 214.31f, 216.05f, 217.21f};

// The tap set each lane reads its early reflections with, by lane.
constexpr int kLaneTapSet[8] = {0, 1, 0, 0, 0, 1, 0, 1};

// Early-reflection arrival times (ms) by pattern, tap set and tap; unused
// taps are 0 (and have gain 0).
constexpr float kTapMs[kPatternCount][kTapSetCount][kTapCount] = {
    {{1.73f, 25.38f, 27.64f, 29.68f, 30.65f, 33.49f, 35.66f, 37.28f, 37.94f, 39.16f, 42.13f, 45.88f, 46.75f, 47.51f,
      48.75f, 49.15f, 49.53f, 55.23f, 55.75f},
     {1.73f, 25.08f, 26.89f, 30.05f, 31.01f, 32.75f, 36.02f, 38.04f, 37.77f, 39.89f, 42.85f, 46.12f, 47.51f, 47.28f,
      49.03f, 48.84f, 49.81f, 54.65f, 56.03f}},
    {{7.2f, 10.63f, 15.62f, 19.17f, 19.31f, 22.65f, 26.99f, 28.42f, 29.62f, 31.18f, 32.53f, 34.76f, 34.95f, 42.08f,
      43.54f, 48.99f, 51.01f, 56.09f, 53.46f},
     {7.2f, 10.34f, 15.93f, 18.9f, 19.85f, 22.4f, 26.87f, 28.42f, 29.64f, 30.29f, 32.53f, 34.96f, 35.45f, 42.11f,
      43.45f, 48.99f, 51.01f, 53.09f, 55.97f}},
    {{7.26f, 8.94f, 18.38f, 21.13f, 21.45f, 22.08f, 23.71f, 24.08f, 27.3f, 29.11f, 31.14f, 41.02f, 52.63f},
     {7.26f, 8.94f, 18.38f, 21.13f, 21.45f, 22.08f, 23.71f, 24.08f, 27.3f, 29.11f, 31.14f, 41.02f, 52.63f}},
    {{32.56f, 54.6f, 77.07f, 94.68f, 105.56f}, {32.6f, 55.67f, 67.49f, 102.18f, 126.19f}},
};

// Early-reflection gains by pattern and tap, the same on every lane.
constexpr float kTapGain[kPatternCount][kTapCount] = {
    {0.628f, 0.8142f, 0.5163f, 0.661f, 0.3544f, 0.3236f, 0.5083f, 0.575f, 0.3384f, 0.3004f, 0.294f, 0.2656f, 0.2997f,
     0.1244f, 0.1696f, 0.1044f, 0.219f, 0.572f, 0.4182f},
    {0.348f, 0.5042f, 0.3263f, 0.381f, 0.3044f, 0.2736f, 0.1983f, 0.255f, 0.2184f, 0.1804f, 0.174f, 0.1456f, 0.1797f,
     0.0844f, 0.0996f, 0.0644f, 0.0744f, 0.0572f, 0.0494f},
    {0.238f, 0.4442f, 0.1683f, 0.2763f, 0.071f, 0.1144f, 0.1936f, 0.155f, 0.1684f, 0.1304f, 0.114f, 0.0956f, 0.0797f},
    {0.661f, 0.3544f, 0.3236f, 0.5083f, 0.575f},
};

// How much of each lane's early reflections (column) reaches each lane
// (row) a frame later; the low-frequency lane neither sends nor receives.
constexpr float kCrossFeed[8][8] = {
    {0.0f, 0.7071f, 0.5f, 0.0f, 0.5f, 0.3535f, 0.25f, 0.3535f},
    {0.7071f, 0.0f, 0.5f, 0.0f, 0.3535f, 0.5f, 0.3535f, 0.25f},
    {0.5f, 0.5f, 0.0f, 0.0f, 0.3535f, 0.3535f, 0.25f, 0.25f},
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
    {0.25f, 0.5f, 0.3535f, 0.0f, 0.0f, 0.7071f, 0.5f, 0.25f},
    {0.5f, 0.25f, 0.3535f, 0.0f, 0.7071f, 0.0f, 0.25f, 0.5f},
    {0.7071f, 0.3535f, 0.5f, 0.0f, 0.7071f, 0.3535f, 0.0f, 0.25f},
    {0.3535f, 0.7071f, 0.5f, 0.0f, 0.3535f, 0.7071f, 0.25f, 0.0f},
};

}  // namespace TAVO::Sd::Driver::surroundreverb
