/*
 * Checks a flanger built on a delay line: the dry and wet mix, the conversion and limit of the
 * delay, parameter fades, the wrap of the sweep phase and reads under extreme depth. The fixture
 * supplies effect_ and Run, which processes a block in place, so the delay line and phase carry on
 * from one Run to the next within a test. Values set with fade time 0 act at once, while timed
 * fades move only when Update is called.
 */
#include "sound/mixer/effects/FastTrig.h"
#include "sound/mixer/effects/Flanger.h"
#include "tests/sound/EffectTestSupport.h"
#include "tests/sound/MixTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace TAVO::Sd;
using Driver::Flanger;

using FlangerTest = effecttest::EffectFixture<Driver::Flanger>;

// The frame is written to the line before the wet tap is read, so with no delay both paths carry
// the same sample and the output is 1.25 times the input.
TEST_F(FlangerTest, NoDelayReadsTheFrameJustWritten) {
    effect_->SetParameter(Flanger::kParamDryGain, 0.75f, 0.0f);
    effect_->SetParameter(Flanger::kParamWetGain, 0.5f, 0.0f);
    std::vector<float> block = mixtest::SineBlock(440.0, 256);
    const std::vector<float> input = block;
    Run(block);
    for (size_t i = 0; i < block.size(); ++i) {
        ASSERT_FLOAT_EQ(block[i], input[i] * 0.75f + input[i] * 0.5f) << i;
    }
}

TEST_F(FlangerTest, DelayIsGivenInMillisecondsAndCappedAt1023Frames) {
    struct Case {
        float ms;
        float storedFrames;
        int delayFrames;
    };
    // One millisecond is 48 frames. The stored value is neither capped nor rounded, and only
    // GetDelayFrames applies the limit: 30 ms stores 1440 but delays 1023. A negative delay ends
    // at the cap, not at 0, and 0.48 frames drop to 0.
    const Case cases[] = {{10.0f, 480.0f, 480}, {30.0f, 1440.0f, 1023}, {-5.0f, -240.0f, 1023}, {0.01f, 0.48f, 0}};
    for (const Case& c : cases) {
        effect_->SetParameter(Flanger::kParamDelay, c.ms, 0.0f);
        float stored = 0.0f;
        EXPECT_EQ(effect_->GetParameter(&stored, Flanger::kParamDelay), 0);
        EXPECT_FLOAT_EQ(stored, c.storedFrames) << c.ms;
        EXPECT_EQ(effect_->GetDelayFrames(), c.delayFrames) << c.ms;
    }
    float value;
    EXPECT_EQ(effect_->GetParameter(&value, 0x505), -1);
}

TEST_F(FlangerTest, AnImpulseComesBackAfterTheDelay) {
    effect_->SetParameter(Flanger::kParamDelay, 2.0f, 0.0f);  // 96 frames
    effect_->SetParameter(Flanger::kParamDryGain, 0.0f, 0.0f);
    effect_->SetParameter(Flanger::kParamWetGain, 1.0f, 0.0f);
    std::vector<float> block(256 * 8, 0.0f);
    block[5 * 8 + 2] = 1.0f;
    Run(block);
    for (int f = 0; f < 256; ++f) {
        // The impulse enters at frame 5 and returns at 5 + 96 = 101. With the dry gain at 0,
        // nothing may show at frame 5 itself.
        EXPECT_EQ(block[static_cast<size_t>(f) * 8 + 2], f == 101 ? 1.0f : 0.0f) << f;
    }
}

TEST_F(FlangerTest, EveryParameterFadeAdvancesWithUpdates) {
    const uint32_t ids[] = {Flanger::kParamDelay, Flanger::kParamDepth, Flanger::kParamRate, Flanger::kParamDryGain,
                            Flanger::kParamWetGain};
    float starts[5];
    for (int i = 0; i < 5; ++i) {
        effect_->GetParameter(&starts[i], ids[i]);
        effect_->SetParameter(ids[i], 10.0f, 1.0f);
    }
    effect_->Update(0.5f);
    for (int i = 0; i < 5; ++i) {
        float value = 0.0f;
        effect_->GetParameter(&value, ids[i]);
        // The delay is converted to frames before the fade, so it heads for 10 * 48 = 480 while
        // the others head for 10.
        const float target = ids[i] == Flanger::kParamDelay ? 480.0f : 10.0f;
        EXPECT_FLOAT_EQ(value, starts[i] + (target - starts[i]) * 0.5f) << std::hex << ids[i];
    }
    effect_->Update(0.5f);
    EXPECT_EQ(effect_->GetDelayFrames(), 480);
    EXPECT_FLOAT_EQ(effect_->GetSweepDepth(), 4800.0f);
}

TEST_F(FlangerTest, PhasePassingPiWrapsToAboutMinusTwo) {
    effect_->SetParameter(Flanger::kParamRate, 100.0f, 0.0f);
    const float increment = 100.0f * 6.2831855f / 48000.0f;
    std::vector<float> frame(8, 0.0f);
    float previous = effect_->GetPhase();
    int wraps = 0;
    for (int n = 0; n < 1000; ++n) {
        Run(frame);
        const float phase = effect_->GetPhase();
        if (phase < previous) {
            ++wraps;
            // The wrap subtracts pi + 2, not a full turn, so a phase just above pi lands just
            // above -2. Running one frame at a time lets each step of about 0.0131 be checked.
            EXPECT_FLOAT_EQ(phase, (previous + increment) - 5.1415925f);
            EXPECT_NEAR(phase, -2.0f, 0.02f);
        }
        EXPECT_LE(phase, 3.1415927f);
        previous = phase;
    }
    // A thousand frames advance the phase by about 13.1, and a wrap after the first needs about
    // 5.14 more, or some 393 frames.
    EXPECT_GE(wraps, 2);
}

TEST_F(FlangerTest, DeepSweepsReadInsideTheLine) {
    effect_->SetParameter(Flanger::kParamDelay, 20.0f, 0.0f);
    effect_->SetParameter(Flanger::kParamDepth, 50.0f, 0.0f);  // far more than the line holds
    effect_->SetParameter(Flanger::kParamRate, 3.0f, 0.0f);
    effect_->SetParameter(Flanger::kParamWetGain, 1.0f, 0.0f);
    std::vector<float> block = mixtest::SineBlock(200.0, 4096);
    Run(block);
    for (float v : block) {
        ASSERT_TRUE(std::isfinite(v));
        ASSERT_LE(std::fabs(v), 2.0f);
    }
    EXPECT_EQ(effect_->GetType(), 6);
    EXPECT_EQ(effect_->ApplyParamRecord(RecordView(), 0, 0.0f), -1);
}

}  // namespace
