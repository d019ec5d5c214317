/*
 * Checks a voice effect that raises pitch by resampling each block to fewer frames and stretching
 * the result back to full length. The tests feed phase-continuous sine blocks through the
 * fixture's Run, collect the output across blocks and compare it with the input, or read the
 * resample count and output fill after each block. Both audio and buffer fill carry over from
 * block to block, so the order of the blocks matters.
 */
#include "sound/mixer/effects/HeliumVoiceChanger.h"
#include "tests/sound/EffectTestSupport.h"
#include "tests/sound/MixTestSupport.h"
#include "tests/support/SoundConfigWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

using namespace TAVO::Sd;
using Driver::HeliumVoiceChanger;

using HeliumVoiceChangerTest = effecttest::EffectFixture<Driver::HeliumVoiceChanger>;

TEST_F(HeliumVoiceChangerTest, FactorOneDelaysByThirtyTwoFrames) {
    std::vector<float> all;
    std::vector<float> out;
    for (int b = 0; b < 8; ++b) {  // past the point where the analysis buffer moves its material
        std::vector<float> block = mixtest::SineBlock(440.0, 256, b * 256);
        // A different offset on each channel makes swapped channels show up in the exact
        // comparison below.
        for (size_t k = 0; k < block.size(); ++k) {
            block[k] += 0.01f * static_cast<float>(k % 8);
        }
        all.insert(all.end(), block.begin(), block.end());
        Run(block);
        out.insert(out.end(), block.begin(), block.end());
    }
    // The first 32 * 8 = 256 samples are the silence of the delay. After them output sample k
    // equals input sample k - 256 exactly, so factor 1 must copy and not resample.
    for (size_t k = 0; k < out.size(); ++k) {
        const float expected = k < 32 * 8 ? 0.0f : all[k - 32 * 8];
        ASSERT_EQ(out[k], expected) << k / 8 << "," << k % 8;
    }
}

TEST_F(HeliumVoiceChangerTest, HigherFactorsResampleFewerFramesAndStretchThemBack) {
    // The resampled count is 256 divided by the applied factor, rounded: 256 / 1.5 = 170.7 gives
    // 171 and 256 / 1.25 = 204.8 gives 205. A factor of 3 is held to 2, hence 128.
    struct Case {
        float set;
        float applied;
        int resampled;
    };
    // The design covers 1 to 2; other factors are held to that range.
    const Case cases[] = {{1.5f, 1.5f, 171}, {2.0f, 2.0f, 128}, {1.25f, 1.25f, 205},
                          {0.5f, 1.0f, 256}, {3.0f, 2.0f, 128}, {-1.0f, 1.0f, 256}, {0.0f, 1.0f, 256}};
    std::mt19937 random(23);
    std::uniform_real_distribution<float> noise(-0.2f, 0.2f);
    for (const Case& c : cases) {
        DestroyObject(effect_);
        effect_ = CreateObject<HeliumVoiceChanger>();
        effect_->SetParameter(HeliumVoiceChanger::kParamFactor, c.set, 0.0f);
        EXPECT_FLOAT_EQ(effect_->GetAppliedFactor(), c.applied) << c.set;
        for (int b = 0; b < 60; ++b) {
            // A voice-like tone with noise, so that both the loop and the fallback run.
            std::vector<float> block = mixtest::SineBlock(180.0, 256, b * 256, 0.5f);
            for (float& v : block) {
                v += b % 3 == 0 ? noise(random) : 0.0f;
            }
            Run(block);
            ASSERT_EQ(effect_->GetLastResampled(), c.resampled) << c.set;
            ASSERT_GE(effect_->GetOutputFill(), 32) << c.set << " block " << b;
            for (float v : block) {
                ASSERT_TRUE(std::isfinite(v)) << c.set;
                ASSERT_LT(std::fabs(v), 4.0f) << c.set;
            }
        }
    }
}

TEST_F(HeliumVoiceChangerTest, ATonesPitchRisesByTheFactor) {
    effect_->SetParameter(HeliumVoiceChanger::kParamFactor, 1.5f, 0.0f);
    std::vector<float> out;
    for (int b = 0; b < 40; ++b) {
        std::vector<float> block = mixtest::SineBlock(200.0, 256, b * 256, 0.5f);
        Run(block);
        // Ten blocks are dropped as start-up. The other 30 * 256 = 7680 frames hold whole cycles
        // of both tones at 48 kHz, 32 of 200 Hz and 48 of 300 Hz.
        if (b >= 10) {
            out.insert(out.end(), block.begin(), block.end());
        }
    }
    const double raised = mixtest::ToneAmplitude(out, 300.0);
    EXPECT_GT(raised, 0.3);
    EXPECT_GT(raised, 4.0 * mixtest::ToneAmplitude(out, 200.0));
}

TEST_F(HeliumVoiceChangerTest, ABypassedEffectReturnsToFactorOne) {
    effect_->SetParameter(HeliumVoiceChanger::kParamFactor, 1.8f, 0.0f);
    effect_->Update(0.01f);
    EXPECT_FLOAT_EQ(effect_->GetAppliedFactor(), 1.8f);
    effect_->bypass = 1;
    // The reset is checked after an Update with the flag set. GetParameter then reads 1 too, not
    // the 1.8 that was set.
    effect_->Update(0.01f);
    EXPECT_FLOAT_EQ(effect_->GetAppliedFactor(), 1.0f);
    float value = 0.0f;
    EXPECT_EQ(effect_->GetParameter(&value, HeliumVoiceChanger::kParamFactor), 0);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(effect_->GetParameter(&value, 0x0D01), -1);
}

TEST_F(HeliumVoiceChangerTest, RecordsAndLongBlocks) {
    EXPECT_EQ(effect_->ApplyParamRecord(RecordView(), 0, 0.0f), -1);
    soundfixture::ByteVector record = soundfixture::Bytes(16).F32(0, 1.5f);
    EXPECT_EQ(effect_->ApplyParamRecord(RecordView(record.data(), record.size()), 0, 0.0f), 0);
    EXPECT_FLOAT_EQ(effect_->GetAppliedFactor(), 1.5f);
    // A block longer than the buffers were sized for is taken in pieces.
    std::vector<float> block = mixtest::SineBlock(300.0, 2000);
    Run(block);
    for (float v : block) {
        ASSERT_TRUE(std::isfinite(v));
    }
}

}  // namespace
