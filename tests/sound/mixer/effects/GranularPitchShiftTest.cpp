/*
 * Checks the granular pitch shifter's audio together with the grain timing it exposes. Tests set a
 * ratio and a rate with no fade time, pass interleaved eight-channel blocks through Run, which
 * overwrites them in place, and read back the applied ratio, phase step and delay. A grain's delay
 * drifts by ratio minus one per frame, so ratio and step together decide how far back it reads.
 */
#include "sound/mixer/effects/GranularPitchShift.h"
#include "tests/sound/EffectTestSupport.h"
#include "tests/sound/MixTestSupport.h"
#include "tests/support/SoundConfigWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

using namespace TAVO::Sd;
using Driver::GranularPitchShift;

using GranularPitchShiftTest = effecttest::EffectFixture<Driver::GranularPitchShift>;

TEST_F(GranularPitchShiftTest, RatioOneIsTransparent) {
    for (int b = 0; b < 30; ++b) {
        std::vector<float> block = mixtest::SineBlock(440.0, 256, b * 256);
        const std::vector<float> input = block;
        Run(block);
        for (size_t k = 0; k < block.size(); ++k) {
            ASSERT_NEAR(block[k], input[k], 1e-6f) << b << "," << k;
        }
    }
}

// Runs of a single frame let the delay be sampled after every frame. At the default 10 Hz a grain
// lasts 48000 / 10 = 4800 frames, and at ratio 2 its delay shrinks by one per frame, so it has to
// start 4800 back. The 9600 frames cover two cycles.
TEST_F(GranularPitchShiftTest, AnOctaveUpStartsEachGrainAtACycleOfDelay) {
    effect_->SetParameter(GranularPitchShift::kParamRatio, 2.0f, 0.0f);
    float largest = 0.0f;
    std::vector<float> frame(8, 0.0f);
    for (int n = 0; n < 4800 * 2; ++n) {
        Run(frame);
        largest = std::max(largest, effect_->GetDelayA());
    }
    // 4800 frames at the restart, less the first frame's drift.
    EXPECT_NEAR(largest, 4799.0f, 1.0f);
}

TEST_F(GranularPitchShiftTest, OnlyTheBlocksChannelsAreProcessed) {
    effect_->SetParameter(GranularPitchShift::kParamRatio, 1.5f, 0.0f);
    std::vector<float> block(256 * 8, 0.5f);
    // Frames stay eight samples apart even with six active channels, so samples 6 and 7 keep their
    // 0.5.
    Run(block, 6);
    for (int f = 0; f < 256; ++f) {
        EXPECT_EQ(block[static_cast<size_t>(f) * 8 + 6], 0.5f);
        EXPECT_EQ(block[static_cast<size_t>(f) * 8 + 7], 0.5f);
    }
}

TEST_F(GranularPitchShiftTest, GrainDelaysStayInsideTheBufferForAnySetting) {
    // The longest delay is |ratio - 1| / step, held to 14000 frames. Ratio 4 at 10 Hz would need 3
    // * 4800 = 14400, so the step rises to 3 / 14000. The step itself stops at 0.5, which caps the
    // ratio at 1 + 0.5 * 14000 = 7001.
    struct Case {
        float ratio;
        float rate;
        float ratioApplied;
        float stepApplied;
    };
    // The first two rows are inside the design; the others would read past
    // the buffer and are limited.
    const Case cases[] = {
        {2.0f, 10.0f, 2.0f, 10.0f / 48000.0f},
        {0.25f, 10.0f, 0.25f, 10.0f / 48000.0f},
        {4.0f, 10.0f, 4.0f, 3.0f / 14000.0f},
        {1.5f, 0.0f, 1.5f, 0.5f / 14000.0f},
        {-3.0f, -10.0f, -3.0f, 4.0f / 14000.0f},
        {1.0e9f, 10.0f, 7001.0f, 0.5f},
        {1.0f, 1.0e9f, 1.0f, 0.5f},
    };
    std::mt19937 random(11);
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    for (const Case& c : cases) {
        DestroyObject(effect_);
        effect_ = CreateObject<GranularPitchShift>();
        effect_->SetParameter(GranularPitchShift::kParamRatio, c.ratio, 0.0f);
        effect_->SetParameter(GranularPitchShift::kParamRate, c.rate, 0.0f);
        EXPECT_FLOAT_EQ(effect_->GetAppliedRatio(), c.ratioApplied) << c.ratio << " " << c.rate;
        EXPECT_FLOAT_EQ(effect_->GetPhaseStep(), c.stepApplied) << c.ratio << " " << c.rate;
        for (int b = 0; b < 100; ++b) {
            std::vector<float> block(256 * 8);
            for (float& v : block) {
                v = noise(random);
            }
            Run(block);
            for (float v : block) {
                ASSERT_TRUE(std::isfinite(v)) << c.ratio;
            }
        }
    }
}

TEST_F(GranularPitchShiftTest, ParametersAndRecords) {
    float value = 0.0f;
    EXPECT_EQ(effect_->GetParameter(&value, 0x0601), 0);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(effect_->GetParameter(&value, 0x0602), -1);
    EXPECT_EQ(effect_->ApplyParamRecord(RecordView(), 0, 0.0f), -1);
    soundfixture::ByteVector record = soundfixture::Bytes(16).F32(0, 0.5f).F32(4, 20.0f);
    EXPECT_EQ(effect_->ApplyParamRecord(RecordView(record.data(), record.size()), 0, 0.0f), 0);
    EXPECT_FLOAT_EQ(effect_->GetAppliedRatio(), 0.5f);
    EXPECT_FLOAT_EQ(effect_->GetPhaseStep(), 20.0f / 48000.0f);
}

}  // namespace
