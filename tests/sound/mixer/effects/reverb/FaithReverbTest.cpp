/*
 * Checks a reverb that blends the dry signal with early taps and a feedback network by one balance
 * value, where 1 is all dry and 0 all wet. A pattern value weighs three sets of early taps against
 * each other, and those weights, like the pre-delay in frames, are read after a call to Process.
 * Fades advance with the audio that is processed and not with Update, so the tests have to run
 * blocks to move time on.
 */
#include "sound/mixer/effects/reverb/FaithReverb.h"
#include "tests/sound/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using namespace TAVO::Sd;
using Driver::FaithReverb;

class FaithReverbTest : public ::testing::Test {
protected:
    effecttest::Made<FaithReverb> reverb_{Driver::Effect::kTypeFaithReverb};

    // Ids are printed in hexadecimal if the read fails, and -99 shows a call that succeeds without
    // writing a value.
    float Get(uint32_t id) {
        float value = -99.0f;
        EXPECT_EQ(reverb_->GetParameter(&value, id), 0) << std::hex << id;
        return value;
    }
    // A fade time of 0 puts the value in force without any processed audio, which matters here
    // because Update does not move fades.
    void Set(uint32_t id, float value) { reverb_->SetParameter(id, value, 0.0f); }
};

TEST_F(FaithReverbTest, AllDryPassesTheInputAndTheCentrePairCarriesOnlyItsDrySignal) {
    ASSERT_NE(reverb_.get(), nullptr);
    EXPECT_EQ(reverb_->GetType(), 11);
    EXPECT_TRUE(reverb_->HasTail());
    Set(FaithReverb::kParamBalance, 1.0f);
    std::vector<float> block = mixtest::SineBlock(300.0, 9600);
    const std::vector<float> input = block;
    effecttest::Run(reverb_.get(), block);
    for (size_t i = 0; i < block.size(); ++i) {
        // A small tolerance is allowed, unlike in a plain bypass, because the samples still go
        // through the mixing arithmetic.
        ASSERT_NEAR(block[i], input[i], 1e-6f) << i;
    }

    // All wet: lanes 2 and 3 fall silent whatever else reverberates.
    Set(FaithReverb::kParamBalance, 0.0f);
    std::vector<float> wet = effecttest::Noise(48000);
    effecttest::Run(reverb_.get(), wet);
    for (int f = 0; f < 48000; ++f) {
        ASSERT_NEAR(wet[static_cast<size_t>(f) * 8 + 2], 0.0f, 1e-7f) << f;
        ASSERT_NEAR(wet[static_cast<size_t>(f) * 8 + 3], 0.0f, 1e-7f) << f;
    }
    EXPECT_GT(effecttest::Energy(wet, 0, 48000, 4), 0.0);
}

TEST_F(FaithReverbTest, TheEarlyPatternWeighsTheThreeTapSets) {
    // A set fades in as the pattern rises. At 0.2 set 1 has 0.75 of its full gain, 0.3236 * 0.75 =
    // 0.2427, and at 0.4 all of it. At 0.5 set 2 stands at 0.238 * 0.75 = 0.1785 while set 3 is
    // still silent, and at 1 set 3 has its full 0.628.
    const struct {
        float pattern;
        int tap;  // 8: set 1, 1: set 2, 0: set 3
        float gain;
    } cases[] = {{0.0f, 8, 0.0f},    {0.0f, 1, 0.0f},     {0.0f, 0, 0.0f},     {0.2f, 8, 0.3236f * 0.75f},
                 {0.4f, 8, 0.3236f}, {0.5f, 1, 0.238f * 0.75f}, {0.5f, 0, 0.0f}, {1.0f, 0, 0.628f},
                 {0.7f, 1, 0.238f}};
    std::vector<float> empty(8, 0.0f);
    const Driver::Core::ProcessBlock zero{empty.data(), 0, 8};
    for (const auto& c : cases) {
        Set(FaithReverb::kParamPattern, c.pattern);
        // A block without frames is enough to make Process work out the tap gains from the new
        // pattern.
        reverb_->Process(&zero);
        EXPECT_NEAR(reverb_->GetTapGain(c.tap), c.gain, 1e-5f) << c.pattern << " " << c.tap;
    }
}

TEST_F(FaithReverbTest, WithPatternZeroNoEarlyReflectionIsHeard) {
    Set(FaithReverb::kParamPattern, 0.0f);
    Set(FaithReverb::kParamBalance, 0.0f);
    // The network has to be cut off as well, since its tail would otherwise be heard in the wet
    // signal. With all three at 0 nothing is left to sound, so the energy is expected to be
    // exactly 0.
    Set(FaithReverb::kParamNetworkInput, 0.0f);
    std::vector<float> block = effecttest::Noise(24000);
    effecttest::Run(reverb_.get(), block);
    EXPECT_EQ(effecttest::Energy(block, 0, 24000), 0.0);
}

TEST_F(FaithReverbTest, ValuesAreClampedToTheirRanges) {
    // The damping, 0x1109, is the one range that lies below zero: 0.5 is held at 0 and -3 at -1.
    const struct {
        uint32_t id;
        float value;
        float stored;
    } cases[] = {{0x1100, 2.0f, 1.0f},     {0x1101, -1.0f, 0.0f},    {0x1103, 5.0f, 20.0f},
                 {0x1104, 40.0f, 12.0f},   {0x1105, 9.0f, 5.0f},     {0x1107, 0.0f, 1.0f},
                 {0x1107, 900.0f, 200.0f}, {0x1108, 1.0f, 10.0f},    {0x1108, 1e9f, 5000.0f},
                 {0x1109, 0.5f, 0.0f},     {0x1109, -3.0f, -1.0f},   {0x110A, -1.0f, 0.0f}};
    for (const auto& c : cases) {
        Set(c.id, c.value);
        EXPECT_FLOAT_EQ(Get(c.id), c.stored) << std::hex << c.id << " " << c.value;
    }
    float value;
    EXPECT_EQ(reverb_->GetParameter(&value, 0x110B), -1);
    // A pre-delay of 0 is raised to the shortest one allowed, 1 ms or 48 frames at 48000 Hz. One
    // frame of silence is run first so that the frame count is brought up to date.
    Set(FaithReverb::kParamPreDelay, 0.0f);
    std::vector<float> block(8, 0.0f);
    effecttest::Run(reverb_.get(), block);
    EXPECT_EQ(reverb_->GetPreDelayFrames(), 48);
}

TEST_F(FaithReverbTest, FadesMoveWithProcessedAudioNotWithUpdates) {
    reverb_->SetParameter(FaithReverb::kParamEarlyOutput, 1.3f, 2.0f);
    // If Update counted, five seconds would finish the fade of two. The value has to stay at its
    // start of 0.3.
    reverb_->Update(5.0f);
    EXPECT_FLOAT_EQ(Get(FaithReverb::kParamEarlyOutput), 0.3f);
    std::vector<float> second(static_cast<size_t>(48000) * 8, 0.0f);
    effecttest::Run(reverb_.get(), second);
    // One second of audio is half of the fade: 0.3 + 0.5 * (1.3 - 0.3) = 0.8. The samples
    // themselves do not matter, so the same vector can be run again although it now holds output.
    EXPECT_NEAR(Get(FaithReverb::kParamEarlyOutput), 0.8f, 1e-3f);
    effecttest::Run(reverb_.get(), second);
    // Two seconds of blocks, give or take the rounding of their sum.
    EXPECT_NEAR(Get(FaithReverb::kParamEarlyOutput), 1.3f, 1e-5f);
}

TEST_F(FaithReverbTest, TheTailDecaysAndStaysFiniteAtTheLimits) {
    const struct {
        // Gains of 1e30 and 3e38 would overflow in the network unless they are limited on the way.
        float time, damping, gain;
    } cases[] = {{1000.0f, -0.3f, 0.3f}, {5000.0f, 0.0f, 1e30f}, {10.0f, -1.0f, 3e38f}};
    for (const auto& c : cases) {
        effecttest::Made<FaithReverb> reverb{Driver::Effect::kTypeFaithReverb};
        reverb->SetParameter(FaithReverb::kParamReverbTime, c.time, 0.0f);
        reverb->SetParameter(FaithReverb::kParamDamping, c.damping, 0.0f);
        reverb->SetParameter(FaithReverb::kParamEarlyOutput, c.gain, 0.0f);
        reverb->SetParameter(FaithReverb::kParamNetworkInput, c.gain, 0.0f);
        std::vector<float> noise = effecttest::Noise(24000);
        effecttest::Run(reverb.get(), noise);
        std::vector<float> silence(static_cast<size_t>(48000) * 8 * 8, 0.0f);
        effecttest::Run(reverb.get(), silence);
        EXPECT_TRUE(effecttest::AllFinite(noise) && effecttest::AllFinite(silence)) << c.time;
        // The last of the eight seconds may hold a thousandth of the energy of the first. The
        // limit is relative because the input gains differ widely between the cases, and equality
        // is allowed so that a tail of pure zeros passes.
        EXPECT_LE(effecttest::Energy(silence, 48000 * 7, 48000 * 8), 1e-3 * effecttest::Energy(silence, 0, 48000))
            << c.time;
    }
}

TEST_F(FaithReverbTest, ARecordSetsTheTenFieldsInIdOrder) {
    EXPECT_EQ(reverb_->ApplyParamRecord(RecordView(), 0, 0.0f), -1);
    // Ten values within their ranges, so that clamping does not change them and each can be
    // compared with what was written.
    const float fields[10] = {0.25f, 0.5f, 0.6f, 3000.0f, -6.0f, 2.0f, 0.4f, 20.0f, 1500.0f, -0.5f};
    uint8_t bytes[40];
    std::memcpy(bytes, fields, sizeof bytes);
    EXPECT_EQ(reverb_->ApplyParamRecord(RecordView(bytes, sizeof bytes), 0, 0.0f), 0);
    for (uint32_t p = 0; p < 10; ++p) {
        EXPECT_FLOAT_EQ(Get(0x1100 + p), fields[p]) << p;
    }
    // The pattern is not part of the record and must keep its value of 0.7.
    EXPECT_FLOAT_EQ(Get(FaithReverb::kParamPattern), 0.7f);
}

}  // namespace
