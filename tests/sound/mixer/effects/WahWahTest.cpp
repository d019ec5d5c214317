/*
 * Checks a wah effect that mixes the dry input with three band-pass filters whose centres two
 * oscillators can sweep. Parameters are set by consecutive ids, Run processes a block in place,
 * and the tests then read centres, phases or output levels. Oscillator phase and filter history
 * carry over between blocks, so tests that need a clean start create the effect anew.
 */
#include "sound/mixer/effects/WahWah.h"
#include "sound/mixer/effects/filters/Biquad.h"
#include "tests/sound/EffectTestSupport.h"
#include "tests/sound/MixTestSupport.h"
#include "tests/support/SoundConfigWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

using namespace TAVO::Sd;
using Driver::WahWah;

using WahWahTest = effecttest::EffectFixture<Driver::WahWah>;

TEST_F(WahWahTest, TheDefaultsPassTheInputUnchanged) {
    std::vector<float> block = mixtest::SineBlock(700.0, 256);
    const std::vector<float> input = block;
    Run(block);
    EXPECT_EQ(block, input);
}

TEST_F(WahWahTest, SetValuesAreStoredInTheirUnitsAndReadBack) {
    struct Case {
        uint32_t id;
        float set;
    };
    const Case cases[] = {{0x0E00, 0.25f}, {0x0E01, 0.5f}, {0x0E02, 3.0f}, {0x0E03, 0.7f},
                          {0x0E04, 1.5f},  {0x0E05, 9.0f}, {0x0E06, 0.5f}, {0x0E07, 2.0f}};
    for (const Case& c : cases) {
        effect_->SetParameter(c.id, c.set, 0.0f);
        float value = 0.0f;
        EXPECT_EQ(effect_->GetParameter(&value, c.id), 0);
        // The tolerance is relative above 1 and absolute below it: 9.0 may be off by 9e-4, 0.25 by
        // 1e-4. The stored form need not give back the exact float.
        EXPECT_NEAR(value, c.set, 1e-4f * std::max(1.0f, c.set)) << std::hex << c.id;
    }
    float value = 5.0f;
    EXPECT_EQ(effect_->GetParameter(&value, 0x0E08), -1);
    EXPECT_EQ(value, 5.0f);
}

TEST_F(WahWahTest, DepthZeroHoldsEveryBandAtTheBaseAndTheOscillatorsStepPerBlock) {
    effect_->SetParameter(WahWah::kParamBase, 0.2f, 0.0f);
    effect_->SetParameter(WahWah::kParamRate1, 1000.0f, 0.0f);
    effect_->SetParameter(WahWah::kParamRate2, 500.0f, 0.0f);
    std::vector<float> block(256 * 8, 0.0f);
    Run(block);
    for (int k = 0; k < 3; ++k) {
        EXPECT_FLOAT_EQ(effect_->GetCentre(k), 0.499f * 0.2f) << k;
    }
    // One Run is one oscillator step, although the block has 256 frames, so the phase is rate
    // times a fixed step: about 0.071 for a rate of 1000.
    EXPECT_FLOAT_EQ(effect_->GetPhase1(), 1000.0f * 7.1237926e-5f);
    EXPECT_FLOAT_EQ(effect_->GetPhase2(), 500.0f * 7.1237926e-5f);

    // With depth the bands sweep apart; with both steps 0 they stay put.
    effect_->SetParameter(WahWah::kParamDepth, 0.5f, 0.0f);
    effect_->SetParameter(WahWah::kParamRate1, 0.0f, 0.0f);
    effect_->SetParameter(WahWah::kParamRate2, 0.0f, 0.0f);
    // No Run lies between setting the depth and reading the centres, so the new depth must already
    // count here. With both rates 0 the next Run may not move them at all, hence the exact
    // comparison.
    const float before[3] = {effect_->GetCentre(0), effect_->GetCentre(1), effect_->GetCentre(2)};
    EXPECT_NE(before[0], before[1]);
    Run(block);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(effect_->GetCentre(k), before[k]) << k;
    }
}

TEST_F(WahWahTest, TheWetPathIsABandPassAtTheCentre) {
    effect_->SetParameter(WahWah::kParamBase, 0.5f, 0.0f);
    effect_->SetParameter(WahWah::kParamBandwidth, 0.999f, 0.0f);
    effect_->SetParameter(WahWah::kParamDryGain, 0.0f, 0.0f);
    // Without depth the three bands share one centre and add up, so a wet gain of 1/3 brings their
    // sum at the centre back to 1.
    effect_->SetParameter(WahWah::kParamWetGain, 1.0f / 3.0f, 0.0f);
    // The centre is an angle per frame, here 0.499 * 0.5 = 0.2495, which is about 1906 Hz at 48
    // kHz.
    const double centreHz = 0.499 * 0.5 * 48000.0 / (2.0 * mixtest::kPi);
    auto settledPeak = [&](double hz) {
        float peak = 0.0f;
        for (int b = 0; b < 40; ++b) {
            std::vector<float> block = mixtest::SineBlock(hz, 256, b * 256);
            Run(block);
            // The first 30 blocks, 7680 frames, let the narrow filter ring in. This matters for
            // the second call as well, because it starts with the history the first tone left
            // behind.
            if (b >= 30) {
                for (float v : block) {
                    peak = std::max(peak, std::fabs(v));
                }
            }
        }
        return peak;
    };
    EXPECT_NEAR(settledPeak(centreHz), 1.0f, 0.02f);
    EXPECT_LT(settledPeak(centreHz * 4.0), 0.2f);
}

TEST_F(WahWahTest, OutOfRangeValuesKeepTheOutputFinite) {
    struct Case {
        uint32_t id;
        float value;
    };
    // A base of 0 or below, a negative bandwidth, a depth that throws the
    // centre past the band, and a rate beyond any turn.
    const Case cases[] = {{0x0E00, 0.0f}, {0x0E00, -3.0f}, {0x0E01, 5.0f}, {0x0E03, 1.0e6f}, {0x0E02, 3.0e38f}};
    std::mt19937 random(7);
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    for (const Case& c : cases) {
        DestroyObject(effect_);
        effect_ = CreateObject<WahWah>();
        effect_->SetParameter(WahWah::kParamWetGain, 1.0f, 0.0f);
        effect_->SetParameter(WahWah::kParamDepth, 0.3f, 0.0f);
        effect_->SetParameter(WahWah::kParamRate1, 50.0f, 0.0f);
        // The row's value goes in last, so it replaces the moderate depth or base set before it.
        effect_->SetParameter(c.id, c.value, 0.0f);
        // 200 blocks are 51200 frames, over a second at 48 kHz, which gives an unstable recursion
        // time to grow out of the float range.
        for (int b = 0; b < 200; ++b) {
            std::vector<float> block(256 * 8);
            for (float& v : block) {
                v = noise(random);
            }
            Run(block);
            for (float v : block) {
                ASSERT_TRUE(std::isfinite(v)) << std::hex << c.id << " block " << std::dec << b;
            }
        }
    }
}

TEST_F(WahWahTest, ARecordSetsEveryParameter) {
    EXPECT_EQ(effect_->ApplyParamRecord(RecordView(), 0, 0.0f), -1);
    soundfixture::Bytes record(40);
    const float values[8] = {0.3f, 0.6f, 2.0f, 0.4f, 1.0f, 7.0f, 0.8f, 0.2f};
    for (int i = 0; i < 8; ++i) {
        record.F32(static_cast<size_t>(i) * 4, values[i]);
    }
    soundfixture::ByteVector bytes = record;
    EXPECT_EQ(effect_->ApplyParamRecord(RecordView(bytes.data(), bytes.size()), 0, 0.0f), 0);
    for (int i = 0; i < 8; ++i) {
        float value = 0.0f;
        // Float i of the record lands in the parameter with id kParamBase + i, so the ids and the
        // record share one order.
        effect_->GetParameter(&value, WahWah::kParamBase + static_cast<uint32_t>(i));
        EXPECT_NEAR(value, values[i], 1e-4f) << i;
    }
}

}  // namespace
