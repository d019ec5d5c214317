#include "platform/Crt.h"
#include "sound/engine/support/Random.h"
#include "sound/mixer/effects/reverb/VelvetNoiseReverb.h"
#include "tests/sound/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

namespace {

using namespace TAVO::Sd;
using Driver::VelvetNoiseReverb;

class VelvetNoiseReverbTest : public ::testing::Test {
protected:
    effecttest::Made<VelvetNoiseReverb> reverb_{Driver::Effect::kTypeVelvetNoiseReverb};

    float Get(uint32_t id) {
        float value = -99.0f;
        EXPECT_EQ(reverb_->GetParameter(&value, id), 0) << std::hex << id;
        return value;
    }
    // Every impulse lies inside the span and the norm is finite.
    void ExpectSaneLayout(int span) {
        const int count = reverb_->GetPositiveCount() + reverb_->GetNegativeCount();
        EXPECT_GE(count, 1);
        EXPECT_LE(count, 128);
        EXPECT_FLOAT_EQ(reverb_->GetNorm(), 0.99f / static_cast<float>(count));
        for (int i = 0; i < reverb_->GetPositiveCount(); ++i) {
            EXPECT_GE(reverb_->GetPosition(true, i), 1);
            EXPECT_LT(reverb_->GetPosition(true, i), span);
        }
        for (int i = 0; i < reverb_->GetNegativeCount(); ++i) {
            EXPECT_GE(reverb_->GetPosition(false, i), 1);
            EXPECT_LT(reverb_->GetPosition(false, i), span);
        }
    }
};

TEST_F(VelvetNoiseReverbTest, TheDefaultsGiveThirtyFourImpulsesAndAWetOnlyOutput) {
    ASSERT_NE(reverb_.get(), nullptr);
    EXPECT_EQ(reverb_->GetType(), 14);
    EXPECT_TRUE(reverb_->HasTail());
    EXPECT_EQ(reverb_->GetPositiveCount() + reverb_->GetNegativeCount(), 34);
    ExpectSaneLayout(16384);
    EXPECT_EQ(reverb_->GetLoopLength(), 16384);
    EXPECT_NEAR(reverb_->GetDecay(), std::pow(10.0f, -3.0f * 16384.0f / 48000.0f / 0.5f), 1e-6f);

    const struct {
        uint32_t id;
        float value;
    } defaults[] = {{0x0B00, 500.0f}, {0x0B01, 100.0f}, {0x0B02, 1.0f},   {0x0B03, 0.5f},   {0x0B04, 1.0f},
                    {0x0B05, 0.0f},   {0x0B06, 0.0f},   {0x0B07, 40.0f},  {0x0B08, 1.414f}, {0x0B0B, 200.0f},
                    {0x0B12, 0.0f},   {0x0B13, 2000.0f}, {0x0B17, 8000.0f}, {0x0B19, 1.0f}};
    for (const auto& d : defaults) {
        EXPECT_FLOAT_EQ(Get(d.id), d.value) << std::hex << d.id;
    }
    float value;
    EXPECT_EQ(reverb_->GetParameter(&value, 0x0B1A), -1);

    // The dry gain is 0: an impulse is gone from the first frame, and the
    // wet part answers later.
    std::vector<float> block = effecttest::Impulse(16384 * 2, 1);
    effecttest::Run(reverb_.get(), block);
    EXPECT_EQ(block[1], 0.0f);
    EXPECT_GT(effecttest::Energy(block, 0, 16384 * 2, 1), 0.0);
    EXPECT_EQ(effecttest::Energy(block, 0, 16384 * 2), effecttest::Energy(block, 0, 16384 * 2, 1));
}

TEST_F(VelvetNoiseReverbTest, DensityIsHeldToARangeWithOneToOneHundredTwentyEightImpulses) {
    const float lowest = VelvetNoiseReverb::LowestDensity();
    const float highest = VelvetNoiseReverb::HighestDensity();
    EXPECT_FLOAT_EQ(lowest, 4.0f);
    EXPECT_FLOAT_EQ(highest, 375.0f);
    const struct {
        float set;
        float stored;
    } cases[] = {{lowest, lowest}, {1.0f, lowest},     {0.0f, lowest},      {-50.0f, lowest}, {highest, highest},
                 {24000.0f, highest}, {1e30f, highest}, {200.0f, 200.0f}};
    for (const float length : {1.0f, 0.0f}) {
        reverb_->SetParameter(VelvetNoiseReverb::kParamLength, length, 0.0f);
        for (const auto& c : cases) {
            reverb_->SetParameter(VelvetNoiseReverb::kParamDensity, c.set, 0.0f);
            EXPECT_FLOAT_EQ(Get(VelvetNoiseReverb::kParamDensity), c.stored) << c.set;
            ExpectSaneLayout(length == 1.0f ? 16384 : 12288);
            std::vector<float> block = effecttest::Noise(4096);
            effecttest::Run(reverb_.get(), block);
            EXPECT_TRUE(effecttest::AllFinite(block)) << c.set << " " << length;
        }
    }
    // Not a number changes nothing.
    reverb_->SetParameter(VelvetNoiseReverb::kParamDensity, std::numeric_limits<float>::quiet_NaN(), 0.0f);
    EXPECT_FLOAT_EQ(Get(VelvetNoiseReverb::kParamDensity), 200.0f);
}

TEST_F(VelvetNoiseReverbTest, TheLayoutDependsOnTheDensityAloneAndMovesNoOtherSequence) {
    std::vector<int> first;
    for (int i = 0; i < reverb_->GetPositiveCount(); ++i) {
        first.push_back(reverb_->GetPosition(true, i));
    }

    Random::Engine().Seed(77);
    std::srand(77);
    platform::crt::srand(77);
    const int engineBefore[3] = {Random::Engine().Next(), Random::Engine().Next(), Random::Engine().Next()};
    const int libraryBefore[3] = {std::rand(), std::rand(), std::rand()};
    const int gameBefore[3] = {platform::crt::rand(), platform::crt::rand(), platform::crt::rand()};
    Random::Engine().Seed(77);
    std::srand(77);
    platform::crt::srand(77);
    Random::Engine().Next();
    std::rand();
    platform::crt::rand();
    {
        effecttest::Made<VelvetNoiseReverb> a{Driver::Effect::kTypeVelvetNoiseReverb};
        effecttest::Made<VelvetNoiseReverb> b{Driver::Effect::kTypeVelvetNoiseReverb};
        a->SetParameter(VelvetNoiseReverb::kParamDensity, 300.0f, 0.0f);
        b->SetParameter(VelvetNoiseReverb::kParamDensity, 100.0f, 0.0f);
        std::vector<int> again;
        for (int i = 0; i < b->GetPositiveCount(); ++i) {
            again.push_back(b->GetPosition(true, i));
        }
        EXPECT_EQ(again, first);
    }
    EXPECT_EQ(Random::Engine().Next(), engineBefore[1]);
    EXPECT_EQ(Random::Engine().Next(), engineBefore[2]);
    EXPECT_EQ(std::rand(), libraryBefore[1]);
    EXPECT_EQ(std::rand(), libraryBefore[2]);
    EXPECT_EQ(platform::crt::rand(), gameBefore[1]);
    EXPECT_EQ(platform::crt::rand(), gameBefore[2]);
}

TEST_F(VelvetNoiseReverbTest, LengthActsAtOnceOnTheLoopAndAtTheNextRebuildOnTheSpan) {
    reverb_->SetParameter(VelvetNoiseReverb::kParamLength, 0.0f, 0.0f);
    EXPECT_EQ(reverb_->GetLoopLength(), 12288);
    EXPECT_FLOAT_EQ(Get(VelvetNoiseReverb::kParamLength), 0.0f);
    EXPECT_EQ(reverb_->GetPositiveCount() + reverb_->GetNegativeCount(), 34);  // still the old span
    reverb_->SetParameter(VelvetNoiseReverb::kParamDensity, 100.0f, 0.0f);
    EXPECT_EQ(reverb_->GetPositiveCount() + reverb_->GetNegativeCount(), 25);
    ExpectSaneLayout(12288);
    reverb_->SetParameter(VelvetNoiseReverb::kParamLength, 7.0f, 0.0f);
    EXPECT_EQ(reverb_->GetLoopLength(), 16384);
}

TEST_F(VelvetNoiseReverbTest, TheTailDecaysAndNothingNonFiniteLeavesForAnySettings) {
    const struct {
        float time, damping, wet, bandGain, bandWidth;
    } cases[] = {{500.0f, 0.5f, 1.0f, 1.0f, 1.414f},       {1e9f, 0.01f, 1.0f, 1.0f, 1.414f},
                 {0.0f, 0.99f, 1.0f, 1.0f, 1.414f},        {-20.0f, 0.5f, 1e30f, 1e30f, 0.0f},
                 {3.0e38f, 2.0f, -3.0e38f, -1.0f, -5.0f}};
    for (const auto& c : cases) {
        effecttest::Made<VelvetNoiseReverb> reverb{Driver::Effect::kTypeVelvetNoiseReverb};
        reverb->SetParameter(VelvetNoiseReverb::kParamDensity, 375.0f, 0.0f);
        reverb->SetParameter(VelvetNoiseReverb::kParamReverbTime, c.time, 0.0f);
        reverb->SetParameter(VelvetNoiseReverb::kParamDamping, c.damping, 0.0f);
        reverb->SetParameter(VelvetNoiseReverb::kParamWetGain, c.wet, 0.0f);
        reverb->SetParameter(0x0B0D, c.bandGain, 0.0f);
        reverb->SetParameter(0x0B10, c.bandWidth, 0.0f);
        reverb->SetParameter(0x0B17, -c.time, 0.0f);
        reverb->Update(0.01f);
        std::vector<float> noise = effecttest::Noise(24000);
        effecttest::Run(reverb.get(), noise);
        std::vector<float> silence(static_cast<size_t>(48000) * 8 * 5, 0.0f);
        effecttest::Run(reverb.get(), silence);
        EXPECT_TRUE(effecttest::AllFinite(noise) && effecttest::AllFinite(silence)) << c.time;
        // Even the longest loop the clamps allow loses 30 dB in three seconds.
        EXPECT_LE(effecttest::Energy(silence, 48000 * 4, 48000 * 5), 1e-3 * effecttest::Energy(silence, 0, 48000))
            << c.time;
    }
}

TEST_F(VelvetNoiseReverbTest, ARecordSetsEveryFieldButTheLength) {
    EXPECT_EQ(reverb_->ApplyParamRecord(RecordView(), 0, 0.0f), -1);
    uint8_t bytes[112] = {};
    auto put = [&](size_t offset, float v) { std::memcpy(bytes + offset, &v, 4); };
    put(0, 900.0f);
    put(4, 250.0f);
    put(8, 0.3f);
    put(12, 0.5f);
    put(16, 0.25f);
    const int32_t bandType = 2;
    std::memcpy(bytes + 20, &bandType, 4);
    for (int b = 0; b < 5; ++b) {
        put(24 + 16 * static_cast<size_t>(b), 100.0f * static_cast<float>(b + 1));
        put(28 + 16 * static_cast<size_t>(b), 0.5f);
        put(32 + 16 * static_cast<size_t>(b), 2.0f);
    }
    EXPECT_EQ(reverb_->ApplyParamRecord(RecordView(bytes, sizeof bytes), 0, 0.0f), 0);
    const struct {
        uint32_t id;
        float value;
    } expected[] = {{0x0B00, 900.0f}, {0x0B01, 250.0f}, {0x0B02, 1.0f},  {0x0B03, 0.3f}, {0x0B04, 0.5f},
                    {0x0B05, 0.25f},  {0x0B06, 0.0f},   {0x0B07, 100.0f}, {0x0B08, 0.5f}, {0x0B09, 2.0f},
                    {0x0B17, 500.0f}, {0x0B19, 2.0f}};
    for (const auto& e : expected) {
        EXPECT_FLOAT_EQ(Get(e.id), e.value) << std::hex << e.id;
    }
    EXPECT_EQ(reverb_->GetPositiveCount() + reverb_->GetNegativeCount(), 85);
}

}  // namespace
