/*
 * Checks the gains that PanChannel writes for one input channel on the eight output lanes. Each
 * test goes through Pan, which makes one call and returns the whole gain array, and ExpectGains
 * then compares every lane, so sound on a wrong lane fails as surely as a wrong level. Speaker
 * angles are set by free functions and persist between calls, so the test that changes them must
 * restore the defaults before it ends.
 */
#include "sound/mixer/Panning.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using TAVO::Sd::Driver::PanChannel;
using Gains = std::array<float, 8>;

constexpr float kHalf = 0.70710678f;
constexpr float kTolerance = 2e-4f;

// Lanes: FL FR C LFE BL BR SL SR.
Gains Pan(float pan, float depth, float centre, float lfe, int channels, int channel, float narrowing = 0.0f) {
    Gains gains;
    // No expected gain is negative, so a lane that PanChannel leaves unwritten keeps -1 and fails
    // the comparison instead of passing as a silent 0.
    gains.fill(-1.0f);
    PanChannel(pan, depth, 0.0f, centre, lfe, channels, channel, 8, gains.data(), narrowing);
    return gains;
}

void ExpectGains(const Gains& actual, const Gains& expected, const std::string& what) {
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_NEAR(actual[i], expected[i], kTolerance) << what << " lane " << i;
    }
}

TEST(PanningTest, MonoDirectionsFollowTheSpeakerRing) {
    struct Case {
        const char* what;
        float pan;
        float depth;
        float centre;
        Gains expected;
    };
    const Case cases[] = {
        {"front, between the front pair", 0.0f, 1.0f, 0.0f, {kHalf, kHalf, 0, 0, 0, 0, 0, 0}},
        {"front with full centre", 0.0f, 1.0f, 1.0f, {0, 0, 1, 0, 0, 0, 0, 0}},
        {"45 degrees right", 0.25f, 1.0f, 0.0f, {0, 1, 0, 0, 0, 0, 0, 0}},
        {"90 degrees right", 0.5f, 1.0f, 0.0f, {0, 0, 0, 0, 0, 0, 0, 1}},
        {"mirrored to the rear", 0.0f, -1.0f, 0.0f, {0, 0, 0, 0, kHalf, kHalf, 0, 0}},
        {"1.5 acts as -0.5 (90 degrees left)", 1.5f, 1.0f, 0.0f, {0, 0, 0, 0, 0, 0, 1, 0}},
        {"depth 0 spreads evenly", 0.3f, 0.0f, 0.0f, {0.5f, 0.5f, 0, 0, 0.5f, 0.5f, 0.5f, 0.5f}},
        {"depth 0.5 is half the pan plus the spread", 0.25f, 0.5f, 0.0f,
         {0.35355f, 0.5f + 0.35355f, 0, 0, 0.35355f, 0.35355f, 0.35355f, 0.35355f}},
    };
    for (const Case& c : cases) {
        // The spread does not shrink in proportion to depth: it is 0.5 per lane at depth 0, but
        // 0.5 * sqrt(0.5) = 0.35355 at depth 0.5. The panned half adds 0.5 on front right.
        ExpectGains(Pan(c.pan, c.depth, c.centre, 0.0f, 1, 0), c.expected, c.what);
    }
}

TEST(PanningTest, CentreBlendOnlyInTheFrontSector) {
    // 22.5 degrees right with half the centre blend: the pair law gives
    // FL cos(3pi/8), FR sin(3pi/8); the centre law gives C and FR cos(pi/4).
    const Gains front = Pan(0.125f, 1.0f, 0.5f, 0.0f, 1, 0);
    // With the front pair at -45 and 45 degrees, 22.5 lies 67.5/90 of the way across, hence 3pi/8;
    // from centre to front right it is halfway, hence pi/4. Front right sums to 0.46194 + 0.35355.
    ExpectGains(front, {0.5f * 0.38268343f, 0.5f * 0.92387953f + 0.5f * kHalf, 0.5f * kHalf, 0, 0, 0, 0, 0},
                "half centre blend");
    // Outside the front sector the centre value changes nothing.
    ExpectGains(Pan(0.5f, 1.0f, 1.0f, 0.0f, 1, 0), {0, 0, 0, 0, 0, 0, 0, 1}, "side right ignores centre");
}

TEST(PanningTest, StereoAndQuadPositionsWithNarrowing) {
    ExpectGains(Pan(0.0f, 1.0f, 0.0f, 0.0f, 2, 0), {1, 0, 0, 0, 0, 0, 0, 0}, "stereo left");
    ExpectGains(Pan(0.0f, 1.0f, 0.0f, 0.0f, 2, 1), {0, 1, 0, 0, 0, 0, 0, 0}, "stereo right");
    ExpectGains(Pan(0.0f, 1.0f, 0.0f, 0.0f, 2, 0, 1.0f), {kHalf, kHalf, 0, 0, 0, 0, 0, 0}, "narrowed left");
    ExpectGains(Pan(0.0f, 1.0f, 0.0f, 0.0f, 2, 1, 1.0f), {kHalf, kHalf, 0, 0, 0, 0, 0, 0}, "narrowed right");
    ExpectGains(Pan(0.0f, 1.0f, 0.0f, 0.0f, 4, 2), {0, 0, 0, 0, 1, 0, 0, 0}, "quad back left");
    ExpectGains(Pan(0.0f, 1.0f, 0.0f, 0.0f, 4, 3), {0, 0, 0, 0, 0, 1, 0, 0}, "quad back right");
}

TEST(PanningTest, SurroundInputsMapLaneForLaneAndLfeIsShared) {
    for (int channels : {6, 8}) {
        for (int k = 0; k < channels; ++k) {
            Gains expected{};
            expected[static_cast<size_t>(k)] = 1.0f;
            // Pan, depth and centre are far from neutral here, yet the input must still land on
            // its own lane alone.
            ExpectGains(Pan(0.7f, -0.3f, 1.0f, 1.0f, channels, k), expected, "surround " + std::to_string(k));
        }
    }
    // The LFE send is split among the input channels: 0.8 / 2 = 0.4 for stereo, the full 0.8 for
    // mono.
    EXPECT_NEAR(Pan(0.0f, 1.0f, 0.0f, 0.8f, 2, 1)[3], 0.4f, 1e-6f);
    EXPECT_NEAR(Pan(0.0f, 1.0f, 0.0f, 0.8f, 1, 0)[3], 0.8f, 1e-6f);
}

TEST(PanningTest, ConfiguredAnglesMoveTheRing) {
    // Front pair at 30 degrees: pan 1/6 (30 degrees) lands on front right only.
    const float eight[8] = {330, 30, 0, 0, 225, 135, 270, 90};
    ASSERT_EQ(TAVO::Sd::Driver::SetSpeakerAngles(3, eight), 0);
    ExpectGains(Pan(1.0f / 6.0f, 1.0f, 0.0f, 0.0f, 1, 0), {0, 1, 0, 0, 0, 0, 0, 0}, "30 degrees");
    EXPECT_EQ(TAVO::Sd::Driver::SetSpeakerAngles(4, eight), -1);
    // Without this reset the 30 degree front pair would stay in force for later PanChannel calls.
    TAVO::Sd::Driver::ResetSpeakerAngles();
    ExpectGains(Pan(0.25f, 1.0f, 0.0f, 0.0f, 1, 0), {0, 1, 0, 0, 0, 0, 0, 0}, "defaults back");
}

}  // namespace
