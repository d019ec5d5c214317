/*
 * Drives a surround reverb through its parameter, update and processing calls and checks what
 * comes out. Sound travels as interleaved frames of eight float lanes, and processing overwrites
 * the buffer, so a test that still needs its input keeps a copy. Parameters are set and read back
 * by numeric id, with out-of-range values clamped, and a newly set pattern comes into use only at
 * Update. The checks cover exact dry output, the decaying tail, finite output under extreme
 * values, agreement of the two lane paths and loading from a byte record.
 */
#include "sound/engine/support/Memory.h"
#include "sound/mixer/effects/reverb/SurroundReverb.h"
#include "tests/sound/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using namespace TAVO::Sd;
using Driver::SurroundReverb;

// GoogleTest builds a new fixture for each test, so a test starts from a reverb at its defaults,
// with no tail left over from another test.
class SurroundReverbTest : public ::testing::Test {
protected:
    effecttest::Made<SurroundReverb> reverb_{Driver::Effect::kTypeSurroundReverb};

    float Get(uint32_t id) {
        // EXPECT_EQ records a failed read but does not stop the test, so value starts at a number
        // that no expected value in these tests uses.
        float value = -99.0f;
        EXPECT_EQ(reverb_->GetParameter(&value, id), 0) << std::hex << id;
        return value;
    }
    void Set(uint32_t id, float value) { reverb_->SetParameter(id, value, 0.0f); }
};

TEST_F(SurroundReverbTest, DryOnlyFoldsTheCentreIntoTheFrontPair) {
    ASSERT_NE(reverb_.get(), nullptr);
    EXPECT_EQ(reverb_->GetType(), 1);
    EXPECT_TRUE(reverb_->HasTail());
    Set(SurroundReverb::kParamDryGain, 1.0f);
    Set(SurroundReverb::kParamWetGain, 0.0f);
    reverb_->Update(0.01f);
    std::vector<float> block = mixtest::SineBlock(300.0, 600);
    for (size_t i = 0; i < block.size(); ++i) {
        block[i] *= 0.1f * static_cast<float>(i % 8 + 1);  // a different level on every lane
    }
    const std::vector<float> input = block;
    effecttest::Run(reverb_.get(), block);
    for (size_t f = 0; f < 600; ++f) {
        const float* in = &input[f * 8];
        const float* out = &block[f * 8];
        // Lane 2 is added to lanes 0 and 1 at about -3 dB. With 0.1 in lane 0 and 0.3 in lane 2,
        // the output is 0.1 + 0.7071 * 0.3 = 0.31213.
        ASSERT_FLOAT_EQ(out[0], in[0] + 0.7071f * in[2]) << f;
        ASSERT_FLOAT_EQ(out[1], in[1] + 0.7071f * in[2]) << f;
        // The centre has to be exactly silent once it is folded, or it would be heard twice. The
        // lanes after it pass through bit for bit, hence the exact comparison below.
        ASSERT_EQ(out[2], 0.0f) << f;
        for (int l = 3; l < 8; ++l) {
            ASSERT_EQ(out[l], in[l]) << f << " " << l;
        }
    }
}

TEST_F(SurroundReverbTest, DefaultsGiveTheDocumentedLineZero) {
    // At 48 frames per millisecond, 69.58 ms is 3339.84 frames, cut down to 3339. The feedback
    // falls by 60 dB over the 500 ms decay time: 10^(-3 * 69.58 / 500) is about 0.382, and a
    // quarter of that is about 0.096.
    EXPECT_EQ(reverb_->GetLineLength(0), 3339);
    EXPECT_FLOAT_EQ(reverb_->GetLineFeedback(0), std::pow(10.0f, -3.0f * 69.58f / 500.0f) * 0.25f);
    const struct {
        uint32_t id;
        float value;
    } defaults[] = {{0x00, 1.0f},  {0x01, 1.0f},   {0x02, 0.0f},   {0x03, 0.0f}, {0x05, 20.0f},
                    {0x06, 0.0f},  {0x08, 500.0f}, {0x09, 0.1f},   {0x0C, 0.0f}, {0x0D, 40.0f},
                    {0x1D, 8000.0f}, {0x20, 0.0f}, {0x22, 40.0f},  {0x34, 1.0f}};
    for (const auto& d : defaults) {
        EXPECT_NEAR(Get(d.id), d.value, 1e-3f) << std::hex << d.id;
    }
    float value;
    // Ids without a parameter must be refused with -1. 0x21 is a gap between the valid 0x20 and
    // 0x22, and 0x35 comes right after the valid 0x34.
    for (const uint32_t id : {0x21u, 0x25u, 0x35u, 0x100u}) {
        EXPECT_EQ(reverb_->GetParameter(&value, id), -1) << std::hex << id;
    }
}

TEST_F(SurroundReverbTest, OutOfRangeValuesAreClampedSoLinesAndPatternsStayInTheirTables) {
    // Ids 0x05, 0x03, 0x06 and 0x08 are pushed past a limit and must read back as that limit. The
    // pattern is also cut to a whole number, 2.9 to 2. A pre-delay of 600 ms reads back as 23999
    // frames, which is 499.979 ms. Damping (0x09) is held only from above here: 5 becomes 0.99 but
    // -5 stays.
    const struct {
        uint32_t id;
        float value;
        float stored;
    } cases[] = {
        {0x05, 0.0f, 1.0f},       {0x05, 1000.0f, SurroundReverb::LargestSize()},
        {0x03, 7.0f, 3.0f},       {0x03, -2.0f, 0.0f},
        {0x03, 2.9f, 2.0f},       {0x06, 600.0f, 23999.0f * 1000.0f / 48000.0f},
        {0x06, -30.0f, 0.0f},     {0x08, 1.0f, 10.0f},
        {0x09, 5.0f, 0.99f},      {0x09, -5.0f, -5.0f},
    };
    for (const auto& c : cases) {
        // No Update comes between Set and Get, so the limits have to show in the stored value
        // straight away.
        Set(c.id, c.value);
        EXPECT_NEAR(Get(c.id), c.stored, 1e-3f) << std::hex << c.id << " " << c.value;
    }
    EXPECT_NEAR(SurroundReverb::LargestSize(), 35.35f, 0.01f);
    Set(SurroundReverb::kParamSize, 1e9f);
    Set(SurroundReverb::kParamPreDelay, 600.0f);
    reverb_->Update(0.01f);
    EXPECT_EQ(reverb_->GetPreDelayFrames(), 23999);
    for (int i = 0; i < SurroundReverb::kLineCount; ++i) {
        EXPECT_LT(reverb_->GetLineLength(i), 12288) << i;
        EXPECT_GE(reverb_->GetLineLength(i), 1) << i;
    }
    // The upper bound in the loop would also pass if the size were clamped far too low. This shows
    // that the largest size really brings the last line close to the 12288 limit.
    EXPECT_GT(reverb_->GetLineLength(15), 12200);
}

// A negative pre-delay is none at all: the late part answers as it does
// with 0, never from the far end of the pre-delay ring.
TEST_F(SurroundReverbTest, ANegativePreDelayActsAsNone) {
    effecttest::Made<SurroundReverb> none{Driver::Effect::kTypeSurroundReverb};
    none->SetParameter(SurroundReverb::kParamPreDelay, 0.0f, 0.0f);
    Set(SurroundReverb::kParamPreDelay, -30.0f);
    none->Update(0.01f);
    reverb_->Update(0.01f);
    EXPECT_EQ(reverb_->GetPreDelayFrames(), 0);
    std::vector<float> negative = effecttest::Noise(4800);
    // Doubling the buffer adds 4800 silent frames after the noise, so the second half holds
    // nothing but the tail.
    negative.resize(negative.size() * 2, 0.0f);
    std::vector<float> zero = negative;
    effecttest::Run(reverb_.get(), negative);
    effecttest::Run(none.get(), zero);
    // Two silent outputs would be equal as well, so the tail must be shown to exist before the
    // comparison means anything.
    EXPECT_GT(effecttest::Energy(negative, 4800, 9600), 0.0);
    EXPECT_EQ(negative, zero);
}

TEST_F(SurroundReverbTest, APatternChangeActsAtTheNextUpdateWithoutAFade) {
    Set(SurroundReverb::kParamPattern, 2.0f);
    // The stored parameter and the pattern in use are separate: until Update runs, processing
    // still has pattern 0.
    EXPECT_EQ(reverb_->GetPatternInUse(), 0);
    reverb_->Update(0.01f);
    EXPECT_EQ(reverb_->GetPatternInUse(), 2);
}

TEST_F(SurroundReverbTest, ASilentInputAfterSoundKeepsADecayingTail) {
    std::vector<float> noise = effecttest::Noise(9600);
    effecttest::Run(reverb_.get(), noise);
    std::vector<float> silence(static_cast<size_t>(48000) * 8 * 4, 0.0f);
    effecttest::Run(reverb_.get(), silence);
    const double first = effecttest::Energy(silence, 0, 24000);
    EXPECT_GT(first, 0.0);
    // Compares the fourth second of silence with its first half second. A factor of 1e-6 in energy
    // is 60 dB, which the default decay time of 500 ms leaves ample time to reach.
    EXPECT_LT(effecttest::Energy(silence, 48000 * 3, 48000 * 4), 1e-6 * first);
}

TEST_F(SurroundReverbTest, ExtremeParametersNeverGiveNaNOrInfinity) {
    const struct {
        float size, decay, damping, diffusion, gain, bandGain, bandWidth;
    } cases[] = {{35.0f, 1e9f, -1e6f, 5.0f, 1.0f, 1.0f, 1.414f},
                 {1.0f, 10.0f, 0.99f, -5.0f, 1e30f, 1e30f, 0.0f},
                 {3e38f, 3e38f, -3e38f, 3e38f, -3e38f, -1.0f, -1.0f}};
    for (const auto& c : cases) {
        // Each row gets its own reverb, so a bad value held in one row's feedback can't spoil the
        // next. The inputs are chosen to overflow easily: 1e30 squared or 3e38 doubled no longer
        // fits in a float.
        effecttest::Made<SurroundReverb> reverb{Driver::Effect::kTypeSurroundReverb};
        const uint32_t gains[] = {0x00, 0x01, 0x02, 0x04, 0x07};
        for (const uint32_t id : gains) {
            reverb->SetParameter(id, c.gain, 0.0f);
        }
        reverb->SetParameter(SurroundReverb::kParamSize, c.size, 0.0f);
        reverb->SetParameter(SurroundReverb::kParamDecayTime, c.decay, 0.0f);
        reverb->SetParameter(SurroundReverb::kParamDamping, c.damping, 0.0f);
        reverb->SetParameter(SurroundReverb::kParamDiffusion, c.diffusion, 0.0f);
        reverb->SetParameter(0x15 + 2, c.bandGain, 0.0f);
        reverb->SetParameter(0x26 + 1, c.bandWidth, 0.0f);
        reverb->SetParameter(0x32, -c.size, 0.0f);
        reverb->Update(0.01f);
        std::vector<float> noise = effecttest::Noise(24000);
        effecttest::Run(reverb.get(), noise);
        std::vector<float> silence(static_cast<size_t>(48000) * 8 * 3, 0.0f);
        effecttest::Run(reverb.get(), silence);
        EXPECT_TRUE(effecttest::AllFinite(noise) && effecttest::AllFinite(silence)) << c.size;
    }
}

TEST_F(SurroundReverbTest, TheVectorAndPlainPathsGiveTheSameOutput) {
    // Each pattern with the equalisers, the shelf, the diffusers and the
    // cross-feed all at work: noise with its centre and every lane at its
    // own level, then the tail, through both paths side by side. The last
    // rows take the longest pre-delay and lines in odd-sized blocks, long
    // enough for every ring to wrap round at least once.
    const struct {
        int pattern;
        float preDelayMs;
        float size;
        int blockFrames;
        int tailFrames;
    } cases[] = {{0, 12.0f, 20.0f, 256, 9600},  {1, 12.0f, 20.0f, 256, 9600},  {2, 12.0f, 20.0f, 256, 9600},
                 {3, 12.0f, 20.0f, 256, 9600},  {0, 499.0f, 35.0f, 97, 20400}, {3, 0.0f, 1.0f, 1, 2000}};
    for (const auto& c : cases) {
        std::vector<float> outputs[2];
        const SurroundReverb::LanePath paths[2] = {SurroundReverb::LanePath::kVector, SurroundReverb::LanePath::kPlain};
        for (int p = 0; p < 2; ++p) {
            // Built directly, not through Made, because the lane path is a constructor argument.
            // The object must then be destroyed by hand at the end of the pass; the ASSERT below
            // can only leave early when there is nothing to destroy.
            SurroundReverb* reverb = CreateObject<SurroundReverb>(paths[p]);
            ASSERT_NE(reverb, nullptr);
            reverb->SetParameter(SurroundReverb::kParamPattern, static_cast<float>(c.pattern), 0.0f);
            reverb->SetParameter(SurroundReverb::kParamDryGain, 0.5f, 0.0f);
            reverb->SetParameter(SurroundReverb::kParamDiffusion, 0.7f, 0.0f);
            reverb->SetParameter(SurroundReverb::kParamPreDelay, c.preDelayMs, 0.0f);
            reverb->SetParameter(SurroundReverb::kParamSize, c.size, 0.0f);
            // Each band takes four consecutive ids with the gain at offset 3, so the gain of band
            // n is at the base + 4 * (n - 1) + 3.
            reverb->SetParameter(SurroundReverb::kParamEqualiserA + 4 + 3, 2.0f, 0.0f);  // band 2 gain
            reverb->SetParameter(SurroundReverb::kParamEqualiserB + 8 + 3, 0.5f, 0.0f);  // band 3 gain
            reverb->Update(0.01f);
            std::vector<float> signal = effecttest::Noise(4800, 7);
            for (size_t i = 0; i < signal.size(); ++i) {
                signal[i] *= 0.1f * static_cast<float>(i % 8 + 1);
            }
            signal.resize(signal.size() + static_cast<size_t>(c.tailFrames) * 8, 0.0f);
            for (size_t first = 0; first < signal.size(); first += static_cast<size_t>(c.blockFrames) * 8) {
                // The last block may be short. In the row with 97-frame blocks the signal has 4800
                // + 20400 = 25200 frames: 259 full blocks and then one of 77.
                const size_t frames = std::min(static_cast<size_t>(c.blockFrames), (signal.size() - first) / 8);
                const Driver::Core::ProcessBlock block{signal.data() + first, static_cast<int>(frames), 8};
                reverb->Process(&block);
            }
            outputs[p] = signal;
            DestroyObject(static_cast<Driver::Effect*>(reverb));
        }
        ASSERT_EQ(outputs[0].size(), outputs[1].size());
        double energy = 0.0;
        for (size_t i = 0; i < outputs[0].size(); ++i) {
            // The two paths may round differently, so they are compared within a small tolerance
            // and not bit for bit.
            ASSERT_NEAR(outputs[0][i], outputs[1][i], 1e-6) << "pattern " << c.pattern << " pre-delay " << c.preDelayMs
                                                             << " sample " << i;
            energy += static_cast<double>(outputs[1][i]) * outputs[1][i];
        }
        EXPECT_GT(energy, 0.0) << c.pattern;
    }
}

TEST_F(SurroundReverbTest, ARecordSetsTheParametersFromTheirOffsets) {
    EXPECT_EQ(reverb_->ApplyParamRecord(RecordView(), 0, 0.0f), -1);
    uint8_t bytes[128] = {};
    auto put = [&](size_t offset, float v) { std::memcpy(bytes + offset, &v, 4); };
    put(0x00, 0.5f);
    put(0x04, 25.0f);
    put(0x08, 0.75f);
    put(0x0C, 0.25f);
    put(0x10, 800.0f);
    put(0x24, 10.0f);
    put(0x2C, 60.0f);
    put(0x74, 2.0f);
    put(0x7C, 4.0f);
    const int32_t pattern = 3;
    std::memcpy(bytes + 0x78, &pattern, 4);
    EXPECT_EQ(reverb_->ApplyParamRecord(RecordView(bytes, sizeof bytes), 0, 0.0f), 0);
    // The record's order is not the id order: offset 0x04 goes to id 0x05 and offset 0x08 to id
    // 0x01. Values that differ from field to field make a swapped pair show up. The pattern is an
    // integer in the record but reads back as a float.
    const struct {
        uint32_t id;
        float value;
    } expected[] = {{0x00, 0.5f}, {0x05, 25.0f}, {0x01, 0.75f}, {0x02, 0.25f}, {0x08, 800.0f},
                    {0x06, 10.0f}, {0x0D, 60.0f}, {0x1F, 2.0f},  {0x0B, 4.0f},  {0x03, 3.0f}};
    for (const auto& e : expected) {
        EXPECT_NEAR(Get(e.id), e.value, 1e-4f) << std::hex << e.id;
    }
    // A record takes effect without a call to Update, unlike a single pattern change. The
    // pre-delay of 10 ms is 480 frames.
    EXPECT_EQ(reverb_->GetPatternInUse(), 3);
    EXPECT_EQ(reverb_->GetPreDelayFrames(), 480);
}

}  // namespace
