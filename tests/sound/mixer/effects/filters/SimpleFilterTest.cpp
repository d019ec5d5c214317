/*
 * Checks a one-pole filter by comparing the pole, the input gain and the processed samples with
 * the closed formulas for a rate of 48000 Hz. Frequency and type together decide the pole, and the
 * pole decides how Process mixes the new input with the last output. That last output outlives
 * type changes, so the order of Process and SetParameter calls matters in the block test.
 */
#include "sound/mixer/effects/filters/SimpleFilter.h"
#include "tests/sound/MixTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

using namespace TAVO::Sd;
using Driver::SimpleFilter;

class SimpleFilterTest : public ::testing::Test {
protected:
    void SetUp() override { mixtest::UseEngineMemory(); }
};

TEST_F(SimpleFilterTest, FrequencyIsClampedToTheAudibleRange) {
    SimpleFilter filter;
    struct Case {
        float in;
        float out;
    };
    // NAN compares false with everything, so a clamp has to be arranged such that it ends at the
    // lower bound of 10 instead of letting the value through.
    const Case cases[] = {{5.0f, 10.0f}, {30000.0f, 24000.0f}, {440.0f, 440.0f}, {-3.0f, 10.0f}, {NAN, 10.0f}};
    for (const Case& c : cases) {
        filter.SetParameter(SimpleFilter::kParamFrequency, c.in, 0.0f);
        float value = 0.0f;
        EXPECT_EQ(filter.GetParameter(&value, SimpleFilter::kParamFrequency), 0);
        EXPECT_NEAR(value, c.out, 1e-3f) << c.in;
    }
    EXPECT_NEAR(SimpleFilter::NormalizedToFrequency(0.0f), 10.0f, 1e-3f);
    EXPECT_NEAR(SimpleFilter::NormalizedToFrequency(1.0f), 24000.0f, 1e-2f);
    // The scale is logarithmic: the middle is the geometric mean of the two ends, about 489.9 Hz,
    // not their average of 12005 Hz.
    EXPECT_NEAR(SimpleFilter::NormalizedToFrequency(0.5f), std::sqrt(10.0f * 24000.0f), 0.05f);
}

TEST_F(SimpleFilterTest, TypesGiveTheirPoles) {
    SimpleFilter filter;
    filter.SetParameter(SimpleFilter::kParamFrequency, 1000.0f, 0.0f);
    // The cutoff in radians per sample, here about 0.1309. Type 1 then has its pole at about 0.877
    // and type 2 at about 0.049.
    const float w = 1000.0f * 6.2831855f / 48000.0f;
    struct Case {
        int type;
        float a;
    };
    const Case cases[] = {{0, 0.0f}, {1, std::exp(-w)}, {2, std::exp(w - 3.1415927f)}};
    for (const Case& c : cases) {
        filter.SetParameter(SimpleFilter::kParamType, static_cast<float>(c.type), 0.0f);
        EXPECT_FLOAT_EQ(filter.GetPole(), c.a) << c.type;
        // An input gain of 1 - a makes a constant input settle at its own value, whatever the
        // pole.
        EXPECT_FLOAT_EQ(filter.GetInputGain(), 1.0f - c.a) << c.type;
    }
    // Another number keeps the pole in force.
    filter.SetParameter(SimpleFilter::kParamType, 7.9f, 0.0f);
    float type = 0.0f;
    filter.GetParameter(&type, SimpleFilter::kParamType);
    // The fraction is cut off, not rounded, and the unknown number is still stored, so the type
    // read back can differ from the one whose pole is running.
    EXPECT_EQ(type, 7.0f);
    EXPECT_FLOAT_EQ(filter.GetPole(), std::exp(w - 3.1415927f));
}

TEST_F(SimpleFilterTest, PassThroughKeepsTheBlockAndLowPassSmooths) {
    SimpleFilter filter;
    std::vector<float> block = mixtest::SineBlock(5000.0, 256);
    const std::vector<float> input = block;
    Driver::Core::ProcessBlock pb{block.data(), 256, 8};
    filter.Process(&pb);
    EXPECT_EQ(block, input);

    // One-pole step response from rest: y_n = 1 - a^(n+1).
    SimpleFilter rest;
    rest.SetParameter(SimpleFilter::kParamType, 1.0f, 0.0f);
    rest.SetParameter(SimpleFilter::kParamFrequency, 500.0f, 0.0f);
    std::vector<float> ones(256 * 8, 1.0f);
    pb.samples = ones.data();
    rest.Process(&pb);
    const double a = rest.GetPole();
    for (int n : {0, 10, 100, 255}) {
        // With 500 Hz the pole is about 0.9366, so the first output is about 0.063 and later ones
        // climb towards 1.
        EXPECT_NEAR(ones[static_cast<size_t>(n) * 8 + 3], 1.0 - std::pow(a, n + 1), 1e-5) << n;
    }
    // The state is kept across type changes: the pass-through's last output
    // is where the low-pass starts from.
    const float last = block[255 * 8];
    filter.SetParameter(SimpleFilter::kParamType, 1.0f, 0.0f);
    std::vector<float> zeros(8, 0.0f);
    pb.samples = zeros.data();
    pb.frames = 1;
    filter.Process(&pb);
    // The input is zero, so what comes out is the remembered output times the pole.
    EXPECT_NEAR(zeros[0], filter.GetPole() * last, 1e-6f);
}

TEST_F(SimpleFilterTest, FrequencyFadesAdvanceWithUpdates) {
    SimpleFilter filter;
    filter.SetParameter(SimpleFilter::kParamType, 1.0f, 0.0f);
    filter.SetParameter(SimpleFilter::kParamFrequency, 1000.0f, 0.0f);
    filter.SetParameter(SimpleFilter::kParamFrequency, 3000.0f, 1.0f);
    float value = 0.0f;
    filter.GetParameter(&value, SimpleFilter::kParamFrequency);
    // A fade starts from the value in force, so before the first Update the old 1000 is still
    // read. Half of the one second fade then gives 2000, and the pole has to follow the faded
    // value, not the target.
    EXPECT_FLOAT_EQ(value, 1000.0f);
    filter.Update(0.5f);
    filter.GetParameter(&value, SimpleFilter::kParamFrequency);
    EXPECT_FLOAT_EQ(value, 2000.0f);
    EXPECT_FLOAT_EQ(filter.GetPole(), std::exp(-2000.0f * 6.2831855f / 48000.0f));

    std::vector<uint8_t> record(16);
    const int32_t type = 0;
    const float hz = 800.0f;
    // The record starts with the type as a 32-bit integer, followed by the frequency as a float at
    // byte 4.
    std::memcpy(record.data(), &type, 4);
    std::memcpy(record.data() + 4, &hz, 4);
    EXPECT_EQ(filter.ApplyParamRecord(RecordView(), 0, 0.0f), -1);
    // A fade time of 0 also ends the fade towards 3000 that is still half way, so 800 is read at
    // once.
    EXPECT_EQ(filter.ApplyParamRecord(RecordView(record.data(), record.size()), 0, 0.0f), 0);
    filter.GetParameter(&value, SimpleFilter::kParamFrequency);
    EXPECT_EQ(value, 800.0f);
    EXPECT_EQ(filter.GetPole(), 0.0f);
    // This is the number of the effect itself, not the filter type, which the record has just set
    // to 0.
    EXPECT_EQ(filter.GetType(), 5);
}

}  // namespace
