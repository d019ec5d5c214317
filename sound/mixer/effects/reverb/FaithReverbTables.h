// The fixed tables of the faith reverb: its early-reflection taps and the
// loop and diffuser times of its sixteen network lanes. Included by the
// faith reverb's source alone.
#pragma once

namespace TAVO::Sd::Driver::faithreverb {

constexpr int kTapCount = 24;
constexpr int kNetworkLanes = 16;

// One early reflection: its arrival (ms) on lanes 0 and 2 and on lanes 1
// and 3, its loudness, and which of the three pattern weights scales it.
struct Tap {
    float msA;
    float msB;
    float gain;
    int set;
};
constexpr Tap kTaps[kTapCount] = {
    {1.69f, 1.73f, 0.628f, 3},     {6.26f, 7.26f, 0.238f, 2},     {8.73f, 8.94f, 0.4442f, 2},
    {18.38f, 18.38f, 0.1683f, 3},  {23.71f, 22.08f, 0.8142f, 2},  {25.38f, 25.08f, 0.5163f, 3},
    {27.64f, 26.89f, 0.661f, 2},   {29.68f, 30.05f, 0.3544f, 3},  {30.65f, 31.01f, 0.3236f, 1},
    {33.49f, 32.75f, 0.5083f, 2},  {35.66f, 36.02f, 0.575f, 2},   {37.94f, 38.04f, 0.3384f, 3},
    {39.16f, 39.89f, 0.3004f, 3},  {42.13f, 42.85f, 0.294f, 2},   {45.88f, 46.12f, 0.2656f, 3},
    {46.75f, 47.51f, 0.2997f, 3},  {47.51f, 49.03f, 0.1244f, 3},  {49.15f, 48.84f, 0.1696f, 3},
    {49.53f, 49.81f, 0.219f, 3},   {55.23f, 54.65f, 0.572f, 3},   {55.75f, 56.03f, 0.4182f, 1},
    {77.07f, 67.49f, 0.3236f, 1},  {94.68f, 102.18f, 0.5083f, 1}, {105.56f, 126.19f, 0.575f, 1},
};

// Per network lane k = 4 x line + lane: the loop time and the part of it
// spent in the diffuser, in ms.
constexpr float kLoopMs[kNetworkLanes] = {153.129f,  210.389f,  127.837f,  256.891f, 174.713f,  192.303f,
                                          125.0f,    219.991f,  154.6505f, 211.9106f, 129.3585f, 258.4125f,
                                          176.2345f, 193.8245f, 126.5215f, 221.5125f};
constexpr float kDiffuserMs[kNetworkLanes] = {20.346f,  24.421f,  31.604f,  27.333f,  22.904f,  29.291f,
                                              13.458f,  19.123f,  20.8675f, 24.9425f, 32.1255f, 27.8545f,
                                              23.4255f, 29.8125f, 13.9795f, 19.6445f};

}  // namespace TAVO::Sd::Driver::faithreverb
