/*
 * Checks a chain of all-pass stages with a wet and a dry gain, mostly with impulses, whose delay
 * and energy can be predicted exactly. One amount sets the gains of all stages, and they are
 * derived in Update or while a record is applied, not in SetParameter. A test that changes the
 * amount by SetParameter therefore has to call Update before the stages use it.
 */
#include "sound/mixer/effects/reverb/Diffusion.h"
#include "tests/sound/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace {

using namespace TAVO::Sd;
using Driver::Diffusion;

class DiffusionTest : public ::testing::Test {
protected:
    effecttest::Made<Diffusion> diffusion_{Driver::Effect::kTypeDiffusion};

    // Sets all three parameters without a fade. The closing Update is what carries the amount into
    // the stage gains; without it the next block would run with the old ones.
    void Set(float amount, float wet, float dry) {
        diffusion_->SetParameter(Diffusion::kParamAmount, amount, 0.0f);
        diffusion_->SetParameter(Diffusion::kParamWetGain, wet, 0.0f);
        diffusion_->SetParameter(Diffusion::kParamDryGain, dry, 0.0f);
        diffusion_->Update(0.01f);
    }
};

TEST_F(DiffusionTest, TheBusGraphBuildsItAndTheDefaultsPassTheInput) {
    ASSERT_NE(diffusion_.get(), nullptr);
    EXPECT_EQ(diffusion_->GetType(), 13);
    EXPECT_FALSE(diffusion_->HasTail());
    const struct {
        uint32_t id;
        float value;
    } defaults[] = {{0x0A00, 0.0f}, {0x0A01, 0.0f}, {0x0A02, 1.0f}};
    for (const auto& d : defaults) {
        float value = -5.0f;
        EXPECT_EQ(diffusion_->GetParameter(&value, d.id), 0);
        EXPECT_EQ(value, d.value) << std::hex << d.id;
    }
    float value;
    EXPECT_EQ(diffusion_->GetParameter(&value, 0x0A03), -1);

    std::vector<float> block = mixtest::SineBlock(300.0, 3000);
    const std::vector<float> input = block;
    effecttest::Run(diffusion_.get(), block);
    // The default gains are wet 0 and dry 1, so the samples have to come back bit for bit.
    EXPECT_EQ(block, input);
}

TEST_F(DiffusionTest, WithNoAmountTheWetPathIsTheInputDelayedBy2058Frames) {
    Set(0.0f, 1.0f, 0.0f);
    std::vector<float> block = effecttest::Impulse(4096, 3);
    effecttest::Run(diffusion_.get(), block);
    for (int f = 0; f < 4096; ++f) {
        for (int l = 0; l < 8; ++l) {
            // An all-pass stage with a gain of 0 is a plain delay. The delays of the chain add up
            // to 2058 frames, and the impulse must arrive there unchanged and on its own lane.
            ASSERT_EQ(block[static_cast<size_t>(f) * 8 + l], f == 2058 && l == 3 ? 1.0f : 0.0f) << f << " " << l;
        }
    }
}

TEST_F(DiffusionTest, AmountSetsTheStageGainsAtTheNextUpdateAndStaysStable) {
    diffusion_->SetParameter(Diffusion::kParamAmount, 0.5f, 0.0f);
    EXPECT_EQ(diffusion_->GetStageGain(0), 0.0f);  // not before the update
    diffusion_->Update(0.01f);
    // Each stage scales the amount by its own factor: 0.997, 0.977 and 0.907 for the first three,
    // so an amount of 0.5 gives 0.4985, 0.4885 and 0.4535.
    EXPECT_FLOAT_EQ(diffusion_->GetStageGain(0), 0.4985f);
    EXPECT_FLOAT_EQ(diffusion_->GetStageGain(1), 0.4885f);
    EXPECT_FLOAT_EQ(diffusion_->GetStageGain(2), 0.4535f);

    // An amount past 1 would push the first gain to 1 and beyond: the gains
    // stop at those of amount 1, the parameter keeps its value.
    diffusion_->SetParameter(Diffusion::kParamAmount, 5.0f, 0.0f);
    diffusion_->Update(0.01f);
    EXPECT_FLOAT_EQ(diffusion_->GetStageGain(0), 0.997f);
    float stored = 0.0f;
    diffusion_->GetParameter(&stored, Diffusion::kParamAmount);
    EXPECT_EQ(stored, 5.0f);
}

TEST_F(DiffusionTest, AnAllPassChainKeepsTheEnergyOfAnImpulse) {
    Set(0.7f, 1.0f, 0.0f);
    std::vector<float> block = effecttest::Impulse(48000 * 4, 0);
    effecttest::Run(diffusion_.get(), block);
    // An all-pass changes phases but not magnitudes, so the squares of the response to a unit
    // impulse still add up to 1. Four seconds give the chain time to ring out, which the last
    // check confirms for the final second.
    EXPECT_NEAR(effecttest::Energy(block, 0, 48000 * 4, 0), 1.0, 0.01);
    EXPECT_EQ(effecttest::Energy(block, 0, 48000 * 4, 1), 0.0);
    EXPECT_LT(effecttest::Energy(block, 48000 * 3, 48000 * 4), 1e-6);
}

TEST_F(DiffusionTest, ExtremeParametersNeverGiveNaNOrInfinity) {
    // The gains go up to nearly the largest float, about 3.4e38, where a wet and a dry part of
    // 3.0e38 each could overflow when added.
    const struct {
        float amount, wet, dry;
    } cases[] = {{1.0f, 1.0f, 1.0f}, {-1.0f, 1.0f, 0.0f}, {1e30f, 1e30f, -1e30f}, {-1e30f, 3.0e38f, 3.0e38f}};
    for (const auto& c : cases) {
        // All cases share one object, so a NaN or infinity left in its history would also spoil
        // the cases that follow.
        Set(c.amount, c.wet, c.dry);
        std::vector<float> block = effecttest::Noise(48000);
        effecttest::Run(diffusion_.get(), block);
        std::vector<float> silence(48000 * 8, 0.0f);
        effecttest::Run(diffusion_.get(), silence);
        EXPECT_TRUE(effecttest::AllFinite(block) && effecttest::AllFinite(silence)) << c.amount << " " << c.wet;
    }
    // Non-finite values are refused.
    diffusion_->SetParameter(Diffusion::kParamWetGain, std::numeric_limits<float>::infinity(), 0.0f);
    float wet = 0.0f;
    diffusion_->GetParameter(&wet, Diffusion::kParamWetGain);
    EXPECT_TRUE(std::isfinite(wet));
}

TEST_F(DiffusionTest, OnlyTheBlocksChannelsAreFiltered) {
    Set(0.5f, 1.0f, 0.0f);
    std::vector<float> block = mixtest::SineBlock(200.0, 512);
    const std::vector<float> input = block;
    // The block is declared as two channels wide although the samples stay interleaved by eight.
    effecttest::Run(diffusion_.get(), block, 2);
    for (size_t i = 0; i < block.size(); ++i) {
        // The index modulo 8 is the lane. With the dry gain at 0 a processed lane would lose its
        // input, so equality shows that lanes 2 to 7 were not touched.
        if (i % 8 >= 2) {
            ASSERT_EQ(block[i], input[i]) << i;
        }
    }
}

TEST_F(DiffusionTest, ARecordSetsAllThreeAndANullRecordFails) {
    EXPECT_EQ(diffusion_->ApplyParamRecord(RecordView(), 0, 0.0f), -1);
    uint8_t bytes[16] = {};
    // Amount, wet and dry gain in id order, 12 bytes at the start of the record.
    const float fields[3] = {0.25f, 0.5f, 0.75f};
    std::memcpy(bytes, fields, sizeof fields);
    EXPECT_EQ(diffusion_->ApplyParamRecord(RecordView(bytes, sizeof bytes), 2, 0.0f), 0);
    for (int i = 0; i < 3; ++i) {
        float value = 0.0f;
        diffusion_->GetParameter(&value, Diffusion::kParamAmount + static_cast<uint32_t>(i));
        EXPECT_EQ(value, fields[i]);
    }
    // No Update comes before this check: unlike SetParameter, applying a record refreshes the
    // stage gains itself, here to 0.907 * 0.25 = 0.22675.
    EXPECT_FLOAT_EQ(diffusion_->GetStageGain(2), 0.907f * 0.25f);
}

}  // namespace
