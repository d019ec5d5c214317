/*
 * Checks the compressor's gain curve, its attack and release smoothing, its parameter access and
 * its stability, and then the side-chain input that keeps a scaled copy of the audio passing
 * through it. Parameters are set first, Update makes them effective, and Process then works on an
 * interleaved eight-lane block in place. The compressor carries its gain from block to block, so
 * tests that need a known start build a new object, while the smoothing test relies on the state
 * left by its previous block.
 */
#include "sound/mixer/effects/Compressor.h"
#include "sound/mixer/effects/SideChainInput.h"
#include "tests/sound/MixTestSupport.h"
#include "tests/support/SoundConfigWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

using namespace TAVO::Sd;
using Driver::Compressor;
using Driver::SideChainInput;

constexpr float kRate = 48000.0f;

class CompressorTest : public ::testing::Test {
protected:
    void SetUp() override {
        mixtest::UseEngineMemory();
        compressor_ = CreateObject<Compressor>(kRate);
        ASSERT_NE(compressor_, nullptr);
    }
    void TearDown() override { DestroyObject(compressor_); }

    // Frames are derived from the sample count, so a block must hold a multiple of eight samples;
    // any remainder would not be processed. The result overwrites the input, so a test that
    // compares the two has to copy the block first.
    template <class E>
    static void Run(E* effect, std::vector<float>& block) {
        const Driver::Core::ProcessBlock pb{block.data(), static_cast<int>(block.size() / 8), 8};
        effect->Process(&pb);
    }
    // A fade time of 0 together with the Update call puts the value in force before the next Run.
    // SetParameter alone is not enough, as the attack coefficient shows below.
    void Set(uint32_t id, float value) {
        compressor_->SetParameter(id, value, 0.0f);
        compressor_->Update(0.0f);
    }

    Compressor* compressor_ = nullptr;
};

TEST_F(CompressorTest, GainFollowsThresholdAndSlope) {
    struct Case {
        float thresholdDb;
        float slope;
        float inputDb;
        float outputDb;
        float level;
        float expected;
    };
    // The threshold is given in dB, so this value (about -6.02) puts it at an amplitude of exactly
    // 0.5 and keeps the expected levels easy to work out.
    const float half = 20.0f * std::log10(0.5f);
    const Case cases[] = {
        {half, 1.0f, 0.0f, 0.0f, 0.8f, 0.8f},     // slope 1 leaves the level alone
        {half, 0.0f, 0.0f, 0.0f, 0.8f, 0.5f},     // a hard limit at the threshold
        {half, 0.0f, 0.0f, 0.0f, 0.3f, 0.3f},     // below the threshold nothing happens
        {half, 0.5f, 0.0f, 0.0f, 0.9f, 0.7f},     // halfway between level and threshold
        {half, 0.0f, 6.0206f, 0.0f, 0.4f, 0.2f},  // the input gain counts in detection and output
        {half, 0.0f, 0.0f, -6.0206f, 0.8f, 0.25f},
        {half, 2.0f, 0.0f, 0.0f, 0.3f, 0.1f},  // above 1: expansion below the threshold ...
        {half, 2.0f, 0.0f, 0.0f, 0.2f, 0.2f},  // ... until the quietest signals get full gain again
        {half, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},  // silence: gain 1
    };
    // The slope acts on linear amplitude, not on dB. With threshold 0.5 and slope 0.5, a level of
    // 0.9 becomes 0.5 + 0.4 * 0.5 = 0.7. With slope 2, 0.3 becomes 0.5 - 0.2 * 2 = 0.1, while 0.2
    // would come out at -0.1, and there the gain returns to 1.
    for (const Case& c : cases) {
        // A new object for each case keeps the gain state and parameters of the previous case out
        // of this one.
        DestroyObject(compressor_);
        compressor_ = CreateObject<Compressor>(kRate);
        Set(Compressor::kParamThreshold, c.thresholdDb);
        Set(Compressor::kParamSlope, c.slope);
        Set(Compressor::kParamInputGain, c.inputDb);
        Set(Compressor::kParamOutputGain, c.outputDb);
        std::vector<float> block(16 * 8, c.level);
        Run(compressor_, block);
        for (float v : block) {
            ASSERT_NEAR(v, c.expected, 1e-4f) << c.slope << " " << c.level;
        }
        // The gain state leaves out the input and output gains, so both are divided away: 0.25 /
        // (0.8 * 0.5) = 0.625 for the case with -6.02 dB output gain. Silence has no ratio to form
        // and is expected to hold gain 1.
        const float expectedGain = c.level > 0.0f ? c.expected / (c.level * std::pow(10.0f, (c.inputDb + c.outputDb) / 20.0f)) : 1.0f;
        EXPECT_NEAR(compressor_->GetGainState(3), expectedGain, 1e-4f);
    }
}

TEST_F(CompressorTest, AttackAndReleaseSmoothTheGainAndTakeEffectThroughUpdate) {
    compressor_->SetParameter(Compressor::kParamThreshold, -20.0f, 0.0f);
    compressor_->SetParameter(Compressor::kParamAttack, 10.0f, 0.0f);
    compressor_->SetParameter(Compressor::kParamRelease, 100.0f, 0.0f);
    EXPECT_EQ(compressor_->GetAttackCoefficient(), 0.0f);  // not before the update
    compressor_->Update(0.0f);
    // Times are in milliseconds, and attack has twice the exponent of release: 10 ms is 480
    // frames, giving exp(-2/480), while 100 ms is 4800 frames, giving exp(-1/4800).
    EXPECT_FLOAT_EQ(compressor_->GetAttackCoefficient(), std::exp(-2.0f / (kRate * 0.01f)));
    EXPECT_FLOAT_EQ(compressor_->GetReleaseCoefficient(), std::exp(-1.0f / (kRate * 0.1f)));

    std::vector<float> loud(256 * 8, 1.0f);
    Run(compressor_, loud);
    // The gain closes gradually: the first frame is barely touched, the last near the target of 0.1.
    EXPECT_GT(loud[0], 0.9f);
    EXPECT_LT(loud.back(), loud[0]);
    EXPECT_GT(loud.back(), 0.1f);
    // The second block starts from this gain. Its level of 0.01 is below the threshold of 0.1, so
    // the gain rises, but 256 frames are only about 5.3 ms of a 100 ms release and it must stay
    // short of 1.
    const float closed = compressor_->GetGainState(0);
    std::vector<float> quiet(256 * 8, 0.01f);
    Run(compressor_, quiet);
    EXPECT_GT(compressor_->GetGainState(0), closed);
    EXPECT_LT(compressor_->GetGainState(0), 1.0f);

    // A negative time means no smoothing.
    Set(Compressor::kParamAttack, -5.0f);
    EXPECT_EQ(compressor_->GetAttackCoefficient(), 0.0f);
}

TEST_F(CompressorTest, ParametersReadBackInTheirUnits) {
    const struct {
        uint32_t id;
        float value;
    } cases[] = {{0x100, -12.0f}, {0x101, 0.25f}, {0x102, 3.0f}, {0x103, -3.0f},
                 {0x104, 20.0f},  {0x105, 250.0f}, {0x106, 3.9f}, {0x107, -1.5f}};
    for (const auto& c : cases) {
        compressor_->SetParameter(c.id, c.value, 0.0f);
        float value = 0.0f;
        EXPECT_EQ(compressor_->GetParameter(&value, c.id), 0);
        // Parameters from 0x106 up keep only the whole part, cut towards zero: 3.9 reads back as 3
        // and -1.5 as -1.
        const float expected = c.id >= 0x106 ? std::trunc(c.value) : c.value;
        EXPECT_NEAR(value, expected, 1e-3f) << std::hex << c.id;
    }
    float value = 0.0f;
    EXPECT_EQ(compressor_->GetParameter(&value, 0x108), -1);
    EXPECT_EQ(compressor_->ApplyParamRecord(RecordView(), 0, 0.0f), -1);
}

TEST_F(CompressorTest, NoiseAndExtremeSettingsStayFinite) {
    std::mt19937 random(3);
    std::uniform_real_distribution<float> noise(-4.0f, 4.0f);
    const struct {
        uint32_t id;
        float value;
    } cases[] = {{0x100, 1.0e9f}, {0x100, -1.0e9f}, {0x101, 1.0e30f}, {0x102, 1.0e9f}, {0x103, 1.0e9f}, {0x104, 1.0e-30f}};
    for (const auto& c : cases) {
        DestroyObject(compressor_);
        compressor_ = CreateObject<Compressor>(kRate);
        Set(c.id, c.value);
        // State carries over through the twenty blocks, so a value that grows without limit has
        // time to show. The fixed seed makes a failure repeatable.
        for (int b = 0; b < 20; ++b) {
            std::vector<float> block(256 * 8);
            for (float& v : block) {
                v = noise(random);
            }
            Run(compressor_, block);
            for (float v : block) {
                ASSERT_TRUE(std::isfinite(v)) << std::hex << c.id;
            }
        }
    }
}

TEST(SideChainInputTest, PassesItsBusThroughAndKeepsAScaledCopy) {
    // This test does not use the fixture, so it sets up the engine memory itself and must destroy
    // its object at the end.
    mixtest::UseEngineMemory();
    SideChainInput* input = CreateObject<SideChainInput>();
    ASSERT_NE(input, nullptr);
    ASSERT_NE(input->GetBuffer(), nullptr);
    input->SetParameter(SideChainInput::kParamGain, 0.5f, 0.0f);
    input->SetParameter(SideChainInput::kParamOffset, 0.125f, 0.0f);
    input->Update(0.0f);
    std::vector<float> block = mixtest::SineBlock(300.0, 256);
    const std::vector<float> original = block;
    const Driver::Core::ProcessBlock pb{block.data(), 256, 8};
    input->Process(&pb);
    EXPECT_EQ(block, original);
    for (size_t i = 0; i < original.size(); ++i) {
        ASSERT_FLOAT_EQ(input->GetBuffer()[i], original[i] * 0.5f + 0.125f) << i;
    }
    float value = 9.0f;
    EXPECT_EQ(input->GetParameter(&value, SideChainInput::kParamGain), 0);
    EXPECT_EQ(value, 0.5f);
    // The offset can be set but not read. The 9 proves that a refused read leaves the caller's
    // variable untouched.
    value = 9.0f;
    EXPECT_EQ(input->GetParameter(&value, SideChainInput::kParamOffset), -1);
    EXPECT_EQ(value, 9.0f);

    // A longer block than the copy holds fills only the copy.
    std::vector<float> longer(300 * 8, 1.0f);
    const Driver::Core::ProcessBlock big{longer.data(), 300, 8};
    input->Process(&big);
    // The copy holds 256 frames, so this is its last sample: 1.0 * 0.5 + 0.125 = 0.625.
    EXPECT_FLOAT_EQ(input->GetBuffer()[255 * 8 + 7], 0.625f);

    EXPECT_EQ(input->ApplyParamRecord(RecordView(), 0, 0.0f), -1);
    soundfixture::ByteVector record = soundfixture::Bytes(16).F32(0, 2.0f);
    EXPECT_EQ(input->ApplyParamRecord(RecordView(record.data(), record.size()), 0, 0.0f), 0);
    // No Update comes between, so a gain from a record with fade time 0 reads back at once.
    input->GetParameter(&value, SideChainInput::kParamGain);
    EXPECT_EQ(value, 2.0f);
    DestroyObject(input);
}

}  // namespace
