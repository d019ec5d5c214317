/*
 * Checks a frequency shifter through its parameters and through whole blocks of eight interleaved
 * lanes, which Run processes in place. A shift of zero must act as a plain delay, a tone must move
 * by the signed shift, and the phase must stay within one turn whatever the shift. Parameters are
 * set with a fade time of 0 where the next block has to use them at once.
 */
#include "sound/mixer/effects/filters/HilbertFilter.h"
#include "tests/sound/EffectTestSupport.h"
#include "tests/sound/MixTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

using namespace TAVO::Sd;
using Driver::HilbertFilter;

using HilbertFilterTest = effecttest::EffectFixture<Driver::HilbertFilter>;

TEST_F(HilbertFilterTest, AShiftOfZeroDelaysByFourFrames) {
    effect_->SetParameter(HilbertFilter::kParamShift, 0.0f, 0.0f);
    std::vector<float> block = mixtest::SineBlock(1000.0, 256);
    const std::vector<float> input = block;
    Run(block);
    for (int f = 0; f < 256; ++f) {
        for (int l = 0; l < 8; ++l) {
            // Output frame 10 must equal input frame 6. Frames 0 to 3 come from a history that is
            // still empty, so they are expected as zero and f - 4 does not become a negative
            // index.
            const float expected = f >= 4 ? input[static_cast<size_t>(f - 4) * 8 + l] : 0.0f;
            ASSERT_FLOAT_EQ(block[static_cast<size_t>(f) * 8 + l], expected) << f << "," << l;
        }
    }
}

TEST_F(HilbertFilterTest, ATonesMovesUpByTheShiftAndDownForANegativeShift) {
    struct Case {
        float shift;
        double tone;
    };
    // The 8-tap transformer works best around a quarter of the sample rate.
    const Case cases[] = {{1500.0f, 12000.0}, {-1500.0f, 12000.0}, {750.0f, 9000.0}};
    for (const Case& c : cases) {
        // A new object per case keeps the history and phase left by the previous tone out of this
        // measurement. The pointer has to be replaced too, as the old object is gone.
        DestroyObject(effect_);
        effect_ = CreateObject<HilbertFilter>();
        effect_->SetParameter(HilbertFilter::kParamShift, c.shift, 0.0f);
        std::vector<float> block = mixtest::SineBlock(c.tone, 4800);
        Run(block);
        const double wanted = mixtest::ToneAmplitude(block, c.tone + c.shift);
        EXPECT_GT(wanted, 0.8) << c.shift;
        EXPECT_LT(mixtest::ToneAmplitude(block, c.tone), 0.05) << c.shift;
        // For a shift of 1500 and a tone of 12000 the wanted line is at 13500 Hz and the mirrored
        // one, which has to be suppressed, at 10500 Hz. For -1500 the two swap places.
        EXPECT_LT(mixtest::ToneAmplitude(block, c.tone - c.shift), wanted / 4.0) << c.shift;
        EXPECT_LE(std::fabs(effect_->GetPhase()), 6.2831855f);
    }
}

TEST_F(HilbertFilterTest, ParametersAndRecords) {
    float value = 0.0f;
    EXPECT_EQ(effect_->GetParameter(&value, 0x0700), 0);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(effect_->GetParameter(&value, 0x0701), -1);
    effect_->SetParameter(0x0700, 100.0f, 1.0f);
    // The default of 1 fades to 100 over one second, so half a second gives 1 + 0.5 * 99 = 50.5.
    effect_->Update(0.5f);
    effect_->GetParameter(&value, 0x0700);
    EXPECT_FLOAT_EQ(value, 50.5f);
    EXPECT_EQ(effect_->ApplyParamRecord(RecordView(), 0, 0.0f), -1);
}

TEST_F(HilbertFilterTest, NoiseAndHugeShiftsStayFinite) {
    std::mt19937 random(5);
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    for (float shift : {1.0e30f, -1.0e30f, 47999.0f}) {
        // The same object runs through all three shifts, so a NaN that once got into its history
        // or phase would also show in the blocks after it.
        effect_->SetParameter(HilbertFilter::kParamShift, shift, 0.0f);
        for (int b = 0; b < 20; ++b) {
            std::vector<float> block(256 * 8);
            for (float& v : block) {
                v = noise(random);
            }
            Run(block);
            for (float v : block) {
                ASSERT_TRUE(std::isfinite(v)) << shift;
            }
            ASSERT_LE(std::fabs(effect_->GetPhase()), 6.2831855f) << shift;
        }
    }
}

}  // namespace
