/*
 * Runs the flanger alone on eight-lane blocks and checks its parameters, delay line and sweep
 * phase at 48 kHz. Each test sets parameters with a fade time of 0 to have them at once, or with a
 * longer one and steps Update, then reads results from the processed block or the getters. The
 * fixture makes a fresh effect per test, so a parameter a test leaves unset keeps its starting
 * value.
 */
#include "sound/engine/effects/FastTrig.h"
#include "sound/engine/effects/Flanger.h"
#include "tests/sound/MixTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace TAVO::Sd;
using Driver::Flanger;

class FlangerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The memory hooks must be in place before CreateObject allocates.
        mixtest::UseEngineMemory();
        flanger_ = CreateObject<Flanger>();  // 64 KiB of delay line: engine memory, not the stack
        ASSERT_NE(flanger_, nullptr);
    }
    void TearDown() override { DestroyObject(flanger_); }

    // Processes in place, so a test that compares with its input must copy it first. The block
    // size must be a multiple of 8.
    void Run(std::vector<float>& block) {
        const Driver::Core::ProcessBlock pb{block.data(), static_cast<int>(block.size() / 8), 8};
        flanger_->Process(&pb);
    }

    Flanger* flanger_ = nullptr;
};

TEST_F(FlangerTest, NoDelayReadsTheFrameJustWritten) {
    flanger_->SetParameter(Flanger::kParamDryGain, 0.75f, 0.0f);
    flanger_->SetParameter(Flanger::kParamWetGain, 0.5f, 0.0f);
    std::vector<float> block = mixtest::SineBlock(440.0, 256);
    const std::vector<float> input = block;
    Run(block);
    // Delay and depth are left unset, so the wet path can match the input only if each frame
    // enters the line before it is read.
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
    // At 48 frames a millisecond, 30 ms is stored as 1440 and only the delay in use is capped; a
    // negative delay also ends at 1023, and 0.48 drops to 0.
    const Case cases[] = {{10.0f, 480.0f, 480}, {30.0f, 1440.0f, 1023}, {-5.0f, -240.0f, 1023}, {0.01f, 0.48f, 0}};
    for (const Case& c : cases) {
        flanger_->SetParameter(Flanger::kParamDelay, c.ms, 0.0f);
        float stored = 0.0f;
        EXPECT_EQ(flanger_->GetParameter(&stored, Flanger::kParamDelay), 0);
        EXPECT_FLOAT_EQ(stored, c.storedFrames) << c.ms;
        EXPECT_EQ(flanger_->GetDelayFrames(), c.delayFrames) << c.ms;
    }
    float value;
    EXPECT_EQ(flanger_->GetParameter(&value, 0x505), -1);
}

TEST_F(FlangerTest, AnImpulseComesBackAfterTheDelay) {
    flanger_->SetParameter(Flanger::kParamDelay, 2.0f, 0.0f);  // 96 frames
    flanger_->SetParameter(Flanger::kParamDryGain, 0.0f, 0.0f);
    flanger_->SetParameter(Flanger::kParamWetGain, 1.0f, 0.0f);
    std::vector<float> block(256 * 8, 0.0f);
    // Written at frame 5, it returns at 5 + 96 = 101; with dry gain 0 nothing remains at frame 5.
    block[5 * 8 + 2] = 1.0f;
    Run(block);
    for (int f = 0; f < 256; ++f) {
        EXPECT_EQ(block[static_cast<size_t>(f) * 8 + 2], f == 101 ? 1.0f : 0.0f) << f;
    }
}

TEST_F(FlangerTest, EveryParameterFadeAdvancesWithUpdates) {
    const uint32_t ids[] = {Flanger::kParamDelay, Flanger::kParamDepth, Flanger::kParamRate, Flanger::kParamDryGain,
                            Flanger::kParamWetGain};
    float starts[5];
    for (int i = 0; i < 5; ++i) {
        flanger_->GetParameter(&starts[i], ids[i]);
        flanger_->SetParameter(ids[i], 10.0f, 1.0f);
    }
    flanger_->Update(0.5f);
    for (int i = 0; i < 5; ++i) {
        float value = 0.0f;
        flanger_->GetParameter(&value, ids[i]);
        // Delay is set in milliseconds but read back in frames, so its fade heads for 10 * 48 =
        // 480.
        const float target = ids[i] == Flanger::kParamDelay ? 480.0f : 10.0f;
        EXPECT_FLOAT_EQ(value, starts[i] + (target - starts[i]) * 0.5f) << std::hex << ids[i];
    }
    flanger_->Update(0.5f);
    EXPECT_EQ(flanger_->GetDelayFrames(), 480);
    // 4800 is the depth of 10 times the 480 frames of delay.
    EXPECT_FLOAT_EQ(flanger_->GetSweepDepth(), 4800.0f);
}

TEST_F(FlangerTest, PhasePassingPiWrapsToAboutMinusTwo) {
    flanger_->SetParameter(Flanger::kParamRate, 100.0f, 0.0f);
    const float increment = 100.0f * 6.2831855f / 48000.0f;
    // One frame per call lets the phase be read after every step, so no wrap goes unseen.
    std::vector<float> frame(8, 0.0f);
    float previous = flanger_->GetPhase();
    int wraps = 0;
    for (int n = 0; n < 1000; ++n) {
        Run(frame);
        const float phase = flanger_->GetPhase();
        if (phase < previous) {
            ++wraps;
            EXPECT_FLOAT_EQ(phase, (previous + increment) - 5.1415925f);
            EXPECT_NEAR(phase, -2.0f, 0.02f);
        }
        EXPECT_LE(phase, 3.1415927f);
        previous = phase;
    }
    // A cycle from -2 to pi takes about 5.14 / 0.0131 = 393 frames, so 1000 frames hold two.
    EXPECT_GE(wraps, 2);
}

TEST_F(FlangerTest, DeepSweepsReadInsideTheLine) {
    flanger_->SetParameter(Flanger::kParamDelay, 20.0f, 0.0f);
    flanger_->SetParameter(Flanger::kParamDepth, 50.0f, 0.0f);  // far more than the line holds
    flanger_->SetParameter(Flanger::kParamRate, 3.0f, 0.0f);
    flanger_->SetParameter(Flanger::kParamWetGain, 1.0f, 0.0f);
    std::vector<float> block = mixtest::SineBlock(200.0, 4096);
    Run(block);
    for (float v : block) {
        ASSERT_TRUE(std::isfinite(v));
        ASSERT_LE(std::fabs(v), 2.0f);
    }
    EXPECT_EQ(flanger_->GetType(), 6);
    EXPECT_EQ(flanger_->ApplyParamRecord(RecordView(), 0, 0.0f), -1);
}

}  // namespace
