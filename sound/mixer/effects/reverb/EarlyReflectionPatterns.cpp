#include "sound/mixer/effects/reverb/EarlyReflectionPatterns.h"

namespace TAVO::Sd::Driver {

constexpr ReflectionPattern kReflectionPatternTable[kReflectionPatterns] = {
    // 0: a medium room with a strong late cluster.
    {{1.73f, 25.38f, 27.64f, 29.68f, 30.65f, 33.49f, 35.66f, 37.28f, 37.94f, 39.16f, 42.13f, 45.88f, 46.75f, 47.51f,
      48.75f, 49.15f, 49.53f, 55.23f, 55.75f},
     {1.73f, 25.08f, 26.89f, 30.05f, 31.01f, 32.75f, 36.02f, 38.04f, 37.77f, 39.89f, 42.85f, 46.12f, 47.51f, 47.28f,
      49.03f, 48.84f, 49.81f, 54.65f, 56.03f},
     {0.628f, 0.8142f, 0.5163f, 0.661f, 0.3544f, 0.3236f, 0.5083f, 0.575f, 0.3384f, 0.3004f, 0.294f, 0.2656f, 0.2997f,
      0.1244f, 0.1696f, 0.1044f, 0.219f, 0.572f, 0.4182f}},
    // 1: a small room, reflections dying away.
    {{7.2f, 10.63f, 15.62f, 19.17f, 19.31f, 22.65f, 26.99f, 28.42f, 29.62f, 31.18f, 32.53f, 34.76f, 34.95f, 42.08f,
      43.54f, 48.99f, 51.01f, 56.09f, 53.46f},
     {7.2f, 10.34f, 15.93f, 18.9f, 19.85f, 22.4f, 26.87f, 28.42f, 29.64f, 30.29f, 32.53f, 34.96f, 35.45f, 42.11f,
      43.45f, 48.99f, 51.01f, 53.09f, 55.97f},
     {0.348f, 0.5042f, 0.3263f, 0.381f, 0.3044f, 0.2736f, 0.1983f, 0.255f, 0.2184f, 0.1804f, 0.174f, 0.1456f, 0.1797f,
      0.0844f, 0.0996f, 0.0644f, 0.0744f, 0.0572f, 0.0494f}},
    // 2: thirteen reflections, the same on both sides.
    {{7.26f, 8.94f, 18.38f, 21.13f, 21.45f, 22.08f, 23.71f, 24.08f, 27.3f, 29.11f, 31.14f, 41.02f, 52.63f},
     {7.26f, 8.94f, 18.38f, 21.13f, 21.45f, 22.08f, 23.71f, 24.08f, 27.3f, 29.11f, 31.14f, 41.02f, 52.63f},
     {0.238f, 0.4442f, 0.1683f, 0.2763f, 0.071f, 0.1144f, 0.1936f, 0.155f, 0.1684f, 0.1304f, 0.114f, 0.0956f,
      0.0797f}},
    // 3: five far echoes.
    {{32.56f, 54.6f, 77.07f, 94.68f, 105.56f},
     {32.6f, 55.67f, 67.49f, 102.18f, 126.19f},
     {0.661f, 0.3544f, 0.3236f, 0.5083f, 0.575f}},
};

namespace {

constexpr int tapsInUse(int pattern) {
    int n = kReflectionTaps;
    while (n > 0 && kReflectionPatternTable[pattern].gain[n - 1] == 0.0f) {
        --n;
    }
    return n;
}

}  // namespace

const int kReflectionTapsInUse[kReflectionPatterns] = {tapsInUse(0), tapsInUse(1), tapsInUse(2), tapsInUse(3)};

const float kReflectionCrossFeed[kCrossFeedChannels][kCrossFeedChannels] = {
    {0.0f, 0.7071f, 0.5f, 0.0f, 0.5f, 0.3535f, 0.25f, 0.3535f},
    {0.7071f, 0.0f, 0.5f, 0.0f, 0.3535f, 0.5f, 0.3535f, 0.25f},
    {0.5f, 0.5f, 0.0f, 0.0f, 0.3535f, 0.3535f, 0.25f, 0.25f},
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
    {0.25f, 0.5f, 0.3535f, 0.0f, 0.0f, 0.7071f, 0.5f, 0.25f},
    {0.5f, 0.25f, 0.3535f, 0.0f, 0.7071f, 0.0f, 0.25f, 0.5f},
    {0.7071f, 0.3535f, 0.5f, 0.0f, 0.7071f, 0.3535f, 0.0f, 0.25f},
    {0.3535f, 0.7071f, 0.5f, 0.0f, 0.3535f, 0.7071f, 0.25f, 0.0f},
};

}  // namespace TAVO::Sd::Driver
