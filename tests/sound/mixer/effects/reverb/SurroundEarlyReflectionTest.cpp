/*
 * Checks an effect that sends each channel through a table of early reflections, a pre-delay, a
 * five band equaliser and a cross-feed to other channels. A pattern number chooses the table, and
 * pattern and pre-delay share one history of 24000 frames, so the longest tap limits how long the
 * pre-delay can be. Parameters set one by one are followed by an Update of zero length before the
 * derived tap positions and frame counts are read, whereas a record puts them in force directly.
 */
#include "sound/mixer/effects/reverb/SurroundEarlyReflection.h"
#include "tests/sound/EffectTestSupport.h"
#include "tests/sound/MixTestSupport.h"
#include "tests/support/SoundConfigWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

using namespace TAVO::Sd;
using Driver::SurroundEarlyReflection;

class SurroundEarlyReflectionTest : public effecttest::EffectFixture<Driver::SurroundEarlyReflection> {
protected:
    // Samples are interleaved in eight lanes, so frame 2, channel 3 is at index 19.
    float At(const std::vector<float>& block, int frame, int channel) {
        return block[static_cast<size_t>(frame) * 8 + channel];
    }
};

TEST_F(SurroundEarlyReflectionTest, AnImpulseComesBackAtTheTapsAndOneFrameLaterThroughTheCrossFeed) {
    // Positions in frames of the nineteen taps of pattern 0 on channel 0. The block of 3000 frames
    // reaches past the last one at 2676.
    const int taps[19] = {83, 1218, 1326, 1424, 1471, 1607, 1711, 1789, 1821, 1879,
                          2022, 2202, 2244, 2280, 2340, 2359, 2377, 2651, 2676};
    const float gains[19] = {0.628f, 0.8142f, 0.5163f, 0.661f, 0.3544f, 0.3236f, 0.5083f, 0.575f, 0.3384f, 0.3004f,
                             0.294f, 0.2656f, 0.2997f, 0.1244f, 0.1696f, 0.1044f, 0.219f, 0.572f, 0.4182f};
    for (int k = 0; k < 19; ++k) {
        EXPECT_EQ(effect_->GetTapDelay(0, k), taps[k]) << k;
    }
    std::vector<float> block(3000 * 8, 0.0f);
    block[0] = 1.0f;
    Run(block);
    // The default equaliser is flat up to the slow ringing its 40 Hz shelf
    // leaves (the designs scale their coefficients a little).
    for (int f = 0; f < 3000; ++f) {
        // The expected value is 0 unless a tap falls on this very frame, so the gaps are checked
        // as well as the reflections.
        float gain = 0.0f;
        for (int k = 0; k < 19; ++k) {
            gain = taps[k] == f ? gains[k] : gain;
        }
        ASSERT_NEAR(At(block, f, 0), gain, 0.03f) << f;
        // The cross-feed carries the previous frame's reflection to the others.
        float previous = 0.0f;
        // A tap counts one frame later here: the one at frame 83 is expected on the other channels
        // at frame 84.
        for (int k = 0; k < 19; ++k) {
            previous = taps[k] + 1 == f ? gains[k] : previous;
        }
        // The feed is scaled by 0.125 * 0.7071, about 0.088, so the first tap of 0.628 arrives as
        // about 0.056.
        ASSERT_NEAR(At(block, f, 1), 0.125f * 0.7071f * previous, 0.03f) << f;
        ASSERT_NEAR(At(block, f, 6), 0.125f * 0.7071f * previous, 0.03f) << f;
        // Lane 3 takes no part in the cross-feed, so it has to be exactly silent and gets no
        // tolerance.
        ASSERT_EQ(At(block, f, 3), 0.0f) << f;
    }
}

TEST_F(SurroundEarlyReflectionTest, TheCentreIsFoldedIntoTheFrontPair) {
    effect_->SetParameter(SurroundEarlyReflection::kParamWetGain, 0.0f, 0.0f);
    effect_->SetParameter(SurroundEarlyReflection::kParamDryGain, 1.0f, 0.0f);
    // An Update of zero seconds brings the new gains into force without moving time on.
    effect_->Update(0.0f);
    std::vector<float> block(16 * 8, 0.0f);
    for (int f = 0; f < 16; ++f) {
        block[static_cast<size_t>(f) * 8 + 2] = 1.0f;
        block[static_cast<size_t>(f) * 8 + 0] = 0.5f;
    }
    Run(block);
    for (int f = 0; f < 16; ++f) {
        // The centre is added to what the front channels already carry: 0.5 + 0.7071 = 1.2071 on
        // the left and 0.7071 alone on the right. The centre lane itself has to end up empty, or
        // it would be heard twice.
        EXPECT_FLOAT_EQ(At(block, f, 0), 0.5f + 0.7071f);
        EXPECT_FLOAT_EQ(At(block, f, 1), 0.7071f);
        EXPECT_EQ(At(block, f, 2), 0.0f);
    }
}

TEST_F(SurroundEarlyReflectionTest, PatternAndPreDelayStayInsideTheTablesAndTheHistory) {
    // Milliseconds become frames by a factor of 48, so 10 ms are 480 frames. A pre-delay beyond
    // the history is stored as 23999 / 48 = 499.979 ms, and the frames in use are cut further by
    // the longest tap: 23999 - 6057 = 17942. A negative pre-delay is kept as it is when read back
    // but counts as 0 frames.
    struct Case {
        float pattern;
        float preDelayMs;
        float readBackMs;
        int tap0;  // channel 0's first tap in frames
        int preDelayFrames;
    };
    // Pattern 3's longest tap is 126.19 ms (6057 frames) on the right.
    const Case cases[] = {
        {0.0f, 10.0f, 10.0f, 83, 480},
        {3.0f, 0.0f, 0.0f, 1562, 0},
        {7.0f, 0.0f, 0.0f, 1562, 0},         // past the last pattern: the last one
        {-2.0f, 0.0f, 0.0f, 83, 0},          // below the first: the first
        {3.0f, 600.0f, 499.979f, 1562, 23999 - 6057},  // history minus the longest tap
        {3.0f, 499.99f, 499.979f, 1562, 23999 - 6057},  // 23999.52 frames: held at 23999
        {1.0f, -5.0f, -5.0f, 345, 0},
    };
    for (const Case& c : cases) {
        effect_->SetParameter(SurroundEarlyReflection::kParamPattern, c.pattern, 0.0f);
        effect_->SetParameter(SurroundEarlyReflection::kParamPreDelay, c.preDelayMs, 0.0f);
        effect_->Update(0.0f);
        float value = 0.0f;
        EXPECT_EQ(effect_->GetParameter(&value, SurroundEarlyReflection::kParamPreDelay), 0);
        EXPECT_NEAR(value, c.readBackMs, 1e-3f) << c.pattern << " " << c.preDelayMs;
        EXPECT_EQ(effect_->GetTapDelay(0, 0), c.tap0) << c.pattern;
        EXPECT_EQ(effect_->GetPreDelayFrames(), c.preDelayFrames) << c.pattern << " " << c.preDelayMs;
    }
    float value = 1.0f;
    EXPECT_EQ(effect_->GetParameter(&value, 0x0909), 0);  // a band type reads as 0
    EXPECT_EQ(value, 0.0f);
    // This id lies past the last band parameter, so the read has to fail instead of returning 0.
    EXPECT_EQ(effect_->GetParameter(&value, 0x0919), -1);
}

TEST_F(SurroundEarlyReflectionTest, ARecordSetsEverythingAndNoiseStaysFinite) {
    EXPECT_EQ(effect_->ApplyParamRecord(RecordView(), 0, 0.0f), -1);
    soundfixture::Bytes record(96);
    // The pre-delay of 20 ms is at byte 8 and the pattern, an integer, at byte 12. The five bands
    // follow from byte 16 with 16 bytes each, which fills the 96 bytes exactly.
    record.F32(0, 0.8f).F32(4, 0.5f).F32(8, 20.0f).U32(12, 1);
    for (int b = 0; b < 5; ++b) {
        record.U32(16 + 16 * b, 1).F32(20 + 16 * b, 100.0f * (b + 1)).F32(24 + 16 * b, 0.7f).F32(28 + 16 * b, 2.0f);
    }
    soundfixture::ByteVector bytes = record;
    EXPECT_EQ(effect_->ApplyParamRecord(RecordView(bytes.data(), bytes.size()), 0, 0.0f), 0);
    EXPECT_EQ(effect_->GetPattern(), 1);
    // No Update is needed after a record: 20 ms are already in force as 20 * 48 = 960 frames.
    EXPECT_EQ(effect_->GetPreDelayFrames(), 960);
    float value = 0.0f;
    effect_->GetParameter(&value, 0x0912);
    // This is the value written for b = 3 at byte 68, which shows that the bands are read with the
    // right stride.
    EXPECT_FLOAT_EQ(value, 400.0f);

    std::mt19937 random(19);
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    // The equaliser feeds its output back, so an unstable band would need many blocks to grow out
    // of range. The 200 blocks are a little over one second with all five bands set from the
    // record.
    for (int b = 0; b < 200; ++b) {
        std::vector<float> block(256 * 8);
        for (float& v : block) {
            v = noise(random);
        }
        Run(block);
        for (float v : block) {
            ASSERT_TRUE(std::isfinite(v)) << b;
        }
    }
}

}  // namespace
