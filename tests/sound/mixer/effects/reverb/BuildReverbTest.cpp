/*
 * Checks a reverb made of a dry path, a pattern of early taps and a late part of six combs
 * followed by two diffusers. Parameters are clamped when set, while the comb coefficients are
 * worked out from them in Process, so a test that reads coefficients has to process a block first,
 * even one without frames. Impulses show where and how strongly each path answers, and noise
 * followed by silence shows how the tail behaves. Since the size starts at 0, which leaves just
 * the dry signal, the tests of the wet paths set it to 1 first.
 */
#include "sound/mixer/effects/reverb/BuildReverb.h"
#include "tests/sound/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using namespace TAVO::Sd;
using Driver::BuildReverb;

class BuildReverbTest : public ::testing::Test {
protected:
    effecttest::Made<BuildReverb> reverb_{Driver::Effect::kTypeBuildReverb};

    // Size 1, no dry signal, and the early and late gains given.
    void WetOnly(float early, float late) {
        reverb_->SetParameter(BuildReverb::kParamSize, 1.0f, 0.0f);
        reverb_->SetParameter(BuildReverb::kParamDryGain, 0.0f, 0.0f);
        reverb_->SetParameter(BuildReverb::kParamEarlyGain, early, 0.0f);
        reverb_->SetParameter(BuildReverb::kParamLateGain, late, 0.0f);
    }
    float Get(uint32_t id) {
        // No parameter tested here can hold -99, so a call that reports success without writing a
        // value is noticed.
        float value = -99.0f;
        EXPECT_EQ(reverb_->GetParameter(&value, id), 0);
        return value;
    }
};

TEST_F(BuildReverbTest, TheBusGraphBuildsItAndTheDefaultSizeLeavesOnlyTheDryPart) {
    ASSERT_NE(reverb_.get(), nullptr);
    EXPECT_EQ(reverb_->GetType(), 10);
    EXPECT_TRUE(reverb_->HasTail());
    // The defaults in the order of their ids, from 0x1000 to 0x1007. The first one is the size.
    const float defaults[] = {0.0f, 1.0f, 1.0f, 1.0f, 0.2f, 0.08f, 2.0f, 2000.0f};
    for (uint32_t p = 0; p < 8; ++p) {
        EXPECT_FLOAT_EQ(Get(0x1000 + p), defaults[p]) << p;
    }
    std::vector<float> block = mixtest::SineBlock(500.0, 9000);
    const std::vector<float> input = block;
    effecttest::Run(reverb_.get(), block);
    // Exact equality is meant: at size 0 the wet part adds nothing at all, not just something
    // small. The block runs well past frame 3825, the last early tap at size 1, so a reflection
    // would have had time to show.
    EXPECT_EQ(block, input);
}

TEST_F(BuildReverbTest, ValuesOutsideTheirRangesAreClamped) {
    // Each case writes one id and reads it back. Most ids have a limit at both ends, but 0x1006
    // keeps 1e9 unchanged and is just held at 0 from below, which is why the tests of extreme
    // times have to rely on the feedback being limited elsewhere.
    const struct {
        uint32_t id;
        float value;
        float stored;
    } cases[] = {
        {0x1000, 2.0f, 1.0f},      {0x1000, -1.0f, 0.0f},     {0x1001, -3.0f, 0.0f}, {0x1002, 7.0f, 1.0f},
        {0x1003, 1.5f, 1.0f},      {0x1004, -0.5f, 0.0f},     {0x1005, 5000.0f, 0.1f}, {0x1005, -1.0f, 0.0f},
        {0x1006, -1.0f, 0.0f},     {0x1006, 1e9f, 1e9f},      {0x1007, 100.0f, 2000.0f}, {0x1007, 1e6f, 20000.0f},
    };
    for (const auto& c : cases) {
        reverb_->SetParameter(c.id, c.value, 0.0f);
        EXPECT_FLOAT_EQ(Get(c.id), c.stored) << std::hex << c.id << " " << c.value;
    }
    float value;
    // The ids directly above and below the valid range of 0x1000 to 0x1007.
    EXPECT_EQ(reverb_->GetParameter(&value, 0x1008), -1);
    EXPECT_EQ(reverb_->GetParameter(&value, 0x0FFF), -1);
}

TEST_F(BuildReverbTest, CombCoefficientsComeFromTimeSizeAndDampingEachBlock) {
    reverb_->SetParameter(BuildReverb::kParamSize, 1.0f, 0.0f);
    // Process works out the coefficients even when there are no frames, so no audio is needed
    // here. Both a null sample pointer and a valid one with a frame count of 0 have to be
    // accepted.
    const Driver::Core::ProcessBlock empty{nullptr, 0, 8};
    std::vector<float> none(8, 0.0f);
    const Driver::Core::ProcessBlock zero{none.data(), 0, 8};
    reverb_->Process(&empty);
    reverb_->Process(&zero);
    EXPECT_NEAR(reverb_->GetCombGain(0), 0.8414f, 1e-4f);
    EXPECT_NEAR(reverb_->GetCombDamping(0), 0.7755f, 1e-4f);
    EXPECT_EQ(reverb_->GetLateLength(), 5280);

    reverb_->SetParameter(BuildReverb::kParamReverbTime, 0.0f, 0.0f);
    reverb_->Process(&zero);
    // A reverb time of 0 has to give a feedback of exactly 0, not the NaN or infinity that a
    // division by the time could leave behind.
    EXPECT_EQ(reverb_->GetCombGain(3), 0.0f);
    // A time long enough to round the feedback to 1 is held just below it.
    reverb_->SetParameter(BuildReverb::kParamReverbTime, 1e30f, 0.0f);
    reverb_->Process(&zero);
    // A comb with a feedback of 1 would repeat its content for ever, so the value has to stay
    // strictly below 1 for the tail to fade.
    EXPECT_LT(reverb_->GetCombGain(5), 1.0f);
}

TEST_F(BuildReverbTest, AnImpulseGivesTheEarlyTapsOnItsOwnChannelOnly) {
    WetOnly(1.0f, 0.0f);
    // Frame and gain of the sixteen early taps at size 1. At 48000 Hz the first, at frame 206,
    // comes after about 4.3 ms and the last, at frame 3825, after about 80 ms.
    const struct {
        int frame;
        float gain;
    } taps[] = {{206, 0.841f},  {1032, 0.504f}, {1080, 0.491f}, {1296, 0.379f}, {1430, 0.346f}, {2198, 0.289f},
                {2328, 0.272f}, {2745, 0.192f}, {2817, 0.193f}, {2856, 0.217f}, {2937, 0.181f}, {3393, 0.181f},
                {3484, 0.176f}, {3585, 0.142f}, {3614, 0.167f}, {3825, 0.134f}};
    std::vector<float> block = effecttest::Impulse(4800, 4);
    effecttest::Run(reverb_.get(), block);
    // Frames without a tap stay 0 here, so the comparison also proves that nothing sounds between
    // the taps. The 4800 frames cover the last tap.
    std::vector<float> expected(4800, 0.0f);
    for (const auto& t : taps) {
        expected[static_cast<size_t>(t.frame)] = t.gain;
    }
    for (int f = 0; f < 4800; ++f) {
        ASSERT_FLOAT_EQ(block[static_cast<size_t>(f) * 8 + 4], expected[static_cast<size_t>(f)]) << f;
    }
    // Late part included, the other lanes stay silent for good.
    WetOnly(1.0f, 1.0f);
    // The reverb still holds the history of the first impulse, but that was on lane 4 as well, so
    // it cannot put sound into another lane.
    std::vector<float> more = effecttest::Impulse(48000, 4);
    effecttest::Run(reverb_.get(), more);
    EXPECT_GT(effecttest::Energy(more, 0, 48000, 4), 0.0);
    // The sum over all lanes can equal the energy of lane 4 exactly if the other seven add
    // nothing.
    EXPECT_EQ(effecttest::Energy(more, 0, 48000), effecttest::Energy(more, 0, 48000, 4));
}

TEST_F(BuildReverbTest, TheLateDelayPlacesTheCombSumAfterTheEarlyPart) {
    // With the early gain 0 the first sound out is six combs' worth of the
    // impulse through both diffusers: 6 x 0.7 x 0.7.
    const struct {
        // The delay is in seconds: 0.05 * 48000 = 2400 and 0.1 * 48000 = 4800. A delay of 0 gives
        // frame 1, as the late path answers one frame after its input at the earliest.
        float delay;
        int firstFrame;
    } cases[] = {{0.0f, 1}, {0.05f, 2400}, {0.1f, 4800}};
    for (const auto& c : cases) {
        // Each case gets its own reverb, because the tail of the previous impulse would otherwise
        // be found as the first sound.
        effecttest::Made<BuildReverb> reverb{Driver::Effect::kTypeBuildReverb};
        reverb->SetParameter(BuildReverb::kParamSize, 1.0f, 0.0f);
        reverb->SetParameter(BuildReverb::kParamDryGain, 0.0f, 0.0f);
        reverb->SetParameter(BuildReverb::kParamEarlyGain, 0.0f, 0.0f);
        reverb->SetParameter(BuildReverb::kParamLateGain, 1.0f, 0.0f);
        reverb->SetParameter(BuildReverb::kParamLateDelay, c.delay, 0.0f);
        std::vector<float> block = effecttest::Impulse(6000, 0);
        effecttest::Run(reverb.get(), block);
        int first = -1;
        for (int f = 0; f < 6000 && first < 0; ++f) {
            // A comparison with exactly 0 is enough because the reverb starts from rest and the
            // dry and early gains are 0.
            if (block[static_cast<size_t>(f) * 8] != 0.0f) {
                first = f;
            }
        }
        EXPECT_EQ(first, c.firstFrame) << c.delay;
        // If the block stayed silent, first is still -1 and would become a huge index on the next
        // line, so the test has to stop here.
        ASSERT_GE(first, 0);
        EXPECT_NEAR(block[static_cast<size_t>(first) * 8], 2.94f, 1e-5f);
    }
}

TEST_F(BuildReverbTest, TheTailDecaysAndStaysFiniteForExtremeSettings) {
    // The times run from none at all to nearly the largest float, where the feedback sits just
    // below 1 and the finite check matters most.
    const struct {
        float time;
        float damping;
    } cases[] = {{2.0f, 2000.0f}, {0.0f, 20000.0f}, {3.0e38f, 20000.0f}, {1e6f, 2000.0f}};
    for (const auto& c : cases) {
        effecttest::Made<BuildReverb> reverb{Driver::Effect::kTypeBuildReverb};
        reverb->SetParameter(BuildReverb::kParamSize, 1.0f, 0.0f);
        reverb->SetParameter(BuildReverb::kParamReverbTime, c.time, 0.0f);
        reverb->SetParameter(BuildReverb::kParamDampingFrequency, c.damping, 0.0f);
        std::vector<float> noise = effecttest::Noise(48000);
        effecttest::Run(reverb.get(), noise);
        std::vector<float> silence(static_cast<size_t>(48000) * 8 * 10, 0.0f);
        effecttest::Run(reverb.get(), silence);
        EXPECT_TRUE(effecttest::AllFinite(noise) && effecttest::AllFinite(silence)) << c.time;
        // The longer times keep the tail sounding by design, so a decay within ten seconds is
        // demanded just for the times up to 2.
        if (c.time <= 2.0f) {
            EXPECT_LT(effecttest::Energy(silence, 48000 * 9, 48000 * 10), 1e-6) << c.time;
        }
    }
}

TEST_F(BuildReverbTest, OlderRecordsFillTheMissingFieldsWithDefaults) {
    EXPECT_EQ(reverb_->ApplyParamRecord(RecordView(), 2, 0.0f), -1);
    // Eight values in id order, each different from the default of its field, so a field that was
    // read can be told from one that was filled in.
    const float fields[8] = {0.5f, 0.25f, 0.75f, 0.5f, 0.6f, 0.02f, 3.0f, 9000.0f};
    uint8_t bytes[32];
    std::memcpy(bytes, fields, sizeof bytes);
    const struct {
        int version;
        float expected[8];
    } cases[] = {{0, {0.5f, 1.0f, 1.0f, 1.0f, 0.2f, 0.08f, 2.0f, 2000.0f}},
                 {1, {0.5f, 0.25f, 0.75f, 0.5f, 0.6f, 0.02f, 3.0f, 2000.0f}},
                 {2, {0.5f, 0.25f, 0.75f, 0.5f, 0.6f, 0.02f, 3.0f, 9000.0f}}};
    // The bytes hold all eight fields each time, and the version alone decides how many count: one
    // for version 0, seven for version 1 and eight for version 2. The 9000 in the last field must
    // therefore be ignored until version 2.
    for (const auto& c : cases) {
        EXPECT_EQ(reverb_->ApplyParamRecord(RecordView(bytes, sizeof bytes), c.version, 0.0f), 0);
        for (uint32_t p = 0; p < 8; ++p) {
            EXPECT_FLOAT_EQ(Get(0x1000 + p), c.expected[p]) << c.version << " " << p;
        }
    }
}

TEST_F(BuildReverbTest, ResettingFadesEveryParameterBackToItsDefault) {
    reverb_->SetParameter(BuildReverb::kParamSize, 1.0f, 0.0f);
    reverb_->SetParameter(BuildReverb::kParamDampingFrequency, 10000.0f, 0.0f);
    reverb_->ResetParameters(1.0f);
    reverb_->Update(0.5f);
    // Half of the one second fade has passed: the size is between 1 and 0, and the damping
    // frequency between 10000 and its default of 2000, which gives 6000.
    EXPECT_FLOAT_EQ(Get(BuildReverb::kParamSize), 0.5f);
    EXPECT_FLOAT_EQ(Get(BuildReverb::kParamDampingFrequency), 6000.0f);
    reverb_->Update(0.5f);
    EXPECT_FLOAT_EQ(Get(BuildReverb::kParamSize), 0.0f);
}

}  // namespace
