/*
 * Checks an effect that leaves the audio untouched while it collects the first two lanes into
 * windows and computes their power spectra. Run feeds frames in, a full window triggers a
 * transform unless the interval skips it, and GetAnalysis hands out the latest result. Fill
 * position and spectra persist between runs, so the tests choose block lengths that close windows
 * at known points.
 */
#include "sound/mixer/effects/FourierAnalysis.h"
#include "tests/sound/EffectTestSupport.h"
#include "tests/sound/MixTestSupport.h"
#include "tests/support/SoundConfigWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

using namespace TAVO::Sd;
using Driver::FourierAnalysis;

using FourierAnalysisTest = effecttest::EffectFixture<Driver::FourierAnalysis>;

TEST_F(FourierAnalysisTest, SpectraMatchANaiveTransformAndTheAudioPassesUnchanged) {
    std::mt19937 random(17);
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    std::vector<float> block(256 * 8);
    for (float& v : block) {
        v = noise(random);
    }
    const std::vector<float> input = block;
    Run(block);
    EXPECT_EQ(block, input);

    std::vector<float> first(128);
    std::vector<float> second(128);
    // One run of 256 frames fills exactly one window, so a result is ready here. Lane 0 goes to
    // the first buffer and lane 1 to the second.
    ASSERT_EQ(effect_->GetAnalysis(first.data(), second.data()), 0);
    for (int ch = 0; ch < 2; ++ch) {
        const std::vector<float>& spectrum = ch == 0 ? first : second;
        for (int k = 0; k < 128; ++k) {
            double re = 0.0;
            double im = 0.0;
            for (int j = 0; j < 256; ++j) {
                const double a = 2.0 * mixtest::kPi * j * k / 256.0;
                re += input[static_cast<size_t>(j) * 8 + ch] * std::cos(a);
                im += input[static_cast<size_t>(j) * 8 + ch] * std::sin(a);
            }
            const double power = re * re + im * im;
            // Power is not normalised by the window length. The tolerance is relative with a floor
            // of 0.01, so that nearly empty bins are not held to more precision than floats give.
            ASSERT_NEAR(spectrum[k], power, 1e-3 * (power + 10.0)) << ch << "," << k;
        }
    }
}

TEST_F(FourierAnalysisTest, AConstantGivesOnlyTheSumBin) {
    std::vector<float> block(256 * 8, 0.25f);
    Run(block);
    std::vector<float> spectrum(128);
    effect_->GetAnalysis(spectrum.data(), nullptr);
    // The sum is 256 * 0.25 = 64, so the power is 4096. Empty bins elsewhere also show that no
    // taper is applied, since one would leak into bin 1.
    EXPECT_NEAR(spectrum[0], (256.0f * 0.25f) * (256.0f * 0.25f), 1e-2f);
    for (int k = 1; k < 128; ++k) {
        ASSERT_NEAR(spectrum[k], 0.0f, 1e-6f) << k;
    }
}

TEST_F(FourierAnalysisTest, ASixChannelStageIsNotAnalysedAndTheIntervalSkipsWindows) {
    std::vector<float> block(256 * 8, 1.0f);
    Run(block, 6);
    std::vector<float> spectrum(128);
    effect_->GetAnalysis(spectrum.data(), nullptr);
    EXPECT_EQ(spectrum[0], 0.0f);

    effect_->SetParameter(FourierAnalysis::kParamInterval, 3.0f, 0.0f);
    const float levels[3] = {1.0f, 2.0f, 3.0f};
    for (float level : levels) {
        std::vector<float> window(256 * 8, level);
        Run(window);
        // The levels differ so that the result tells which window was used: the third sums to 256
        // * 3 = 768, while the first two leave the spectrum at 0.
        effect_->GetAnalysis(spectrum.data(), nullptr);
        // Only the third window is transformed.
        EXPECT_NEAR(spectrum[0], level == 3.0f ? 768.0f * 768.0f : 0.0f, 1.0f) << level;
    }
}

TEST_F(FourierAnalysisTest, TheWindowIsAPowerOfTwoFromFourTo2048) {
    struct Case {
        float set;
        float readBack;
        int window;
    };
    // The stored size and the window in use differ: 300 reads back as 300 but rounds down to 256,
    // and 1023.9 is cut to 1023 and then gives 512. Sizes above 2048 are stored as 2048, negative
    // ones and NaN as 0, and the window never drops below 4.
    const Case cases[] = {{256.0f, 256.0f, 256},   {300.0f, 300.0f, 256},    {0.0f, 0.0f, 4},
                          {3.0f, 3.0f, 4},         {5000.0f, 2048.0f, 2048}, {-8.0f, 0.0f, 4},
                          {std::numeric_limits<float>::quiet_NaN(), 0.0f, 4}, {1023.9f, 1023.0f, 512}};
    for (const Case& c : cases) {
        effect_->SetParameter(FourierAnalysis::kParamWindow, c.set, 0.0f);
        float value = -1.0f;
        EXPECT_EQ(effect_->GetParameter(&value, FourierAnalysis::kParamWindow), 0);
        EXPECT_EQ(value, c.readBack) << c.set;
        EXPECT_EQ(effect_->GetWindow(), c.window) << c.set;
        // Windows of that size fill and transform without leaving the buffers.
        std::vector<float> block(2048 * 8, 0.5f);
        // 2048 frames are a whole number of windows at every size tested, so each case ends with
        // an empty window and the next starts clean.
        Run(block);
        std::vector<float> spectrum(1024);
        // One buffer can serve for both lanes because they carry the same constant.
        effect_->GetAnalysis(spectrum.data(), spectrum.data());
        EXPECT_NEAR(spectrum[0], 0.25f * static_cast<float>(c.window * c.window), 1e-3f * c.window * c.window) << c.set;
    }
    // Shrinking the window below the fill closes the window at the next frame.
    effect_->SetParameter(FourierAnalysis::kParamWindow, 2048.0f, 0.0f);
    std::vector<float> part(100 * 8, 1.0f);
    Run(part);
    effect_->SetParameter(FourierAnalysis::kParamWindow, 64.0f, 0.0f);
    // The 100 frames already collected exceed the new size of 64, so the fill has to be compared
    // as at or past the size, not as equal to it.
    Run(part);
    float value = 0.0f;
    EXPECT_EQ(effect_->GetParameter(&value, 0x0802), -1);
}

TEST_F(FourierAnalysisTest, ARecordSetsWindowAndInterval) {
    EXPECT_EQ(effect_->ApplyParamRecord(RecordView(), 0, 0.0f), -1);
    // The window size is the integer at offset 0 and the interval the one at offset 4.
    soundfixture::ByteVector record = soundfixture::Bytes(16).U32(0, 1024).U32(4, 2);
    EXPECT_EQ(effect_->ApplyParamRecord(RecordView(record.data(), record.size()), 0, 0.0f), 0);
    EXPECT_EQ(effect_->GetWindow(), 1024);
    float value = 0.0f;
    effect_->GetParameter(&value, FourierAnalysis::kParamInterval);
    EXPECT_EQ(value, 2.0f);
}

}  // namespace
