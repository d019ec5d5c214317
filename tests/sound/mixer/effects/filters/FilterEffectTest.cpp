/*
 * Checks the single biquad filter effect, its fast sine and cosine, its parameter handling and the
 * effect that does nothing. Coefficients are judged in two independent ways: against
 * double-precision formulas, and by sending sines through Process and measuring the level.
 * Settings with no fade time reach the coefficients at once, while timed changes of the response
 * stay pending and advance through calls to Update. Presets need a loaded configuration, which is
 * shared by all tests, so the test that loads one unloads it again.
 */
#include "sound/engine/EngineConfig.h"
#include "sound/mixer/effects/EmptyEffect.h"
#include "sound/mixer/effects/FastTrig.h"
#include "sound/mixer/effects/filters/Filter.h"
#include "tests/sound/MixTestSupport.h"
#include "tests/support/SoundConfigWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstring>
#include <vector>

namespace {

using namespace TAVO::Sd;
using Driver::Filter;
using mixtest::kPi;

// |H(e^jw)| of the filter's current coefficients, in dB.
double responseDb(const Driver::BiquadRecord& r, double hz) {
    // z1 is a delay of one frame at this frequency and z2 a delay of two, for a sample rate of 48
    // kHz.
    const std::complex<double> z1 = std::polar(1.0, -2.0 * kPi * hz / 48000.0);
    const std::complex<double> z2 = z1 * z1;
    // The denominator starts with a plain 1 because the record holds coefficients already divided
    // by a0. Adding a1 and a2 here fixes their sign: the recursion has to subtract them.
    const std::complex<double> h = (static_cast<double>(r.b0) + static_cast<double>(r.b1) * z1 +
                                    static_cast<double>(r.b2) * z2) /
                                   (1.0 + static_cast<double>(r.a1) * z1 + static_cast<double>(r.a2) * z2);
    return 20.0 * std::log10(std::abs(h));
}

// Runs a sine through the effect block by block and compares the output
// level of the last 100 ms with the input's, in dB.
double measuredGainDb(Driver::Effect& effect, double hz) {
    constexpr int kBlock = 256;
    constexpr int kBlocks = 60;  // 320 ms
    double in = 0.0;
    double out = 0.0;
    for (int b = 0; b < kBlocks; ++b) {
        std::vector<float> block = mixtest::SineBlock(hz, kBlock, b * kBlock);
        const std::vector<float> input = block;
        const Driver::Core::ProcessBlock pb{block.data(), kBlock, 8};
        effect.Process(&pb);
        // The last 19 blocks are 4864 frames, about 101 ms. The 41 blocks before them let the
        // filter's start-up ring die away.
        if (b >= kBlocks - 19) {
            // The step of 8 measures channel 0 alone, which is enough for one gain figure.
            for (size_t i = 0; i < block.size(); i += 8) {
                in += static_cast<double>(input[i]) * input[i];
                out += static_cast<double>(block[i]) * block[i];
            }
        }
    }
    // These are sums of squares, so 10 times the logarithm gives the same dB as 20 times that of
    // the amplitude ratio. An output of exactly zero gives minus infinity, which still passes a
    // less-than check.
    return 10.0 * std::log10(out / in);
}

// The textbook designs in double precision with library trigonometry.
struct Ideal {
    // Coefficients before normalising; users divide by a0 to compare them with a BiquadRecord.
    double b0, b1, b2, a0, a1, a2;
};
// A is linear and enters squared: at the centre of a peak, (alpha * A) / (alpha / A) = A * A, so A
// = 2 gives a gain of 4, or 12.04 dB. Q has to be above zero because alpha divides by it.
Ideal idealDesign(int type, double hz, double q, double A) {
    const double w0 = 2.0 * kPi * hz / 48000.0;
    const double c = std::cos(w0);
    const double alpha = std::sin(w0) / (2.0 * q);
    // Used by the two shelves only. A negative A makes the square root NaN.
    const double k = 2.0 * std::sqrt(A) * alpha;
    switch (type) {
    case Filter::kLowPass:
        return {(1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha};
    case Filter::kHighPass:
        return {(1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha};
    case Filter::kBandPass:
        return {alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha};
    case Filter::kNotch:
        return {1, -2 * c, 1, 1 + alpha, -2 * c, 1 - alpha};
    case Filter::kLowShelf:
        return {A * ((A + 1) - (A - 1) * c + k), 2 * A * ((A - 1) - (A + 1) * c), A * ((A + 1) - (A - 1) * c - k),
                (A + 1) + (A - 1) * c + k, -2 * ((A - 1) + (A + 1) * c), (A + 1) + (A - 1) * c - k};
    case Filter::kHighShelf:
        return {A * ((A + 1) + (A - 1) * c + k), -2 * A * ((A - 1) + (A + 1) * c), A * ((A + 1) + (A - 1) * c - k),
                (A + 1) - (A - 1) * c + k, 2 * ((A - 1) - (A + 1) * c), (A + 1) - (A - 1) * c - k};
    case Filter::kPeaking:
        return {1 + alpha * A, -2 * c, 1 - alpha * A, 1 + alpha / A, -2 * c, 1 - alpha / A};
    default:
        // The numerator is the denominator in reverse order, which gives a magnitude of 1 at every
        // frequency. It also makes b2 equal a0, so b2 is exactly 1 once normalised.
        return {(1 - alpha), -2 * c, 1 + alpha, 1 + alpha, -2 * c, 1 - alpha};  // all-pass
    }
}

class FilterEffectTest : public ::testing::Test {
protected:
    void SetUp() override { mixtest::UseEngineMemory(); }

    // Sets the four parameters with a fade time of 0, so GetBiquad shows the finished design
    // without an Update. A filter that is to fade should be given its start state this way first.
    void Configure(Filter& filter, int type, float hz, float q, float gain) {
        filter.SetParameter(Filter::kParamType, static_cast<float>(type), 0.0f);
        filter.SetParameter(Filter::kParamFrequency, hz, 0.0f);
        filter.SetParameter(Filter::kParamQ, q, 0.0f);
        filter.SetParameter(Filter::kParamGain, gain, 0.0f);
    }
};

TEST(FastTrigTest, StaysWithinAMillionthOfTheLibraryOverOneTurn) {
    EXPECT_EQ(Driver::FastSin(0.0f), 0.0f);
    EXPECT_EQ(Driver::FastCos(0.0f), 1.0f);
    // Covers -pi to pi in steps of a thousandth of pi, both ends included.
    for (int i = -1000; i <= 1000; ++i) {
        const float x = static_cast<float>(i) * 3.1415926f / 1000.0f;
        EXPECT_NEAR(Driver::FastSin(x), std::sin(static_cast<double>(x)), 1e-6) << x;
        EXPECT_NEAR(Driver::FastCos(x), std::cos(static_cast<double>(x)), 1e-6) << x;
    }
    // Larger angles are reduced first; far out, single precision limits the result.
    for (float x : {7.0f, -20.5f, 100.25f}) {
        EXPECT_NEAR(Driver::FastSin(x), std::sin(static_cast<double>(x)), 1e-5) << x;
        EXPECT_NEAR(Driver::FastCos(x), std::cos(static_cast<double>(x)), 1e-5) << x;
    }
    // Angles beyond the int range still give a sine, not undefined behaviour.
    EXPECT_LE(std::fabs(Driver::FastSin(1.0e10f)), 1.0f);
    // Around 3.0e12 neighbouring floats are 262144 apart, many thousands of turns, so there is no
    // meaningful sine to compare with and only the bound of 1 is checked.
    EXPECT_LE(std::fabs(Driver::FastCos(-3.0e12f)), 1.0f);
}

TEST_F(FilterEffectTest, DesignsMatchTheTextbookBiquadsScaledSlightlyBelowOne) {
    struct Case {
        int type;
        float hz;
        float q;
        float gain;
    };
    const Case cases[] = {{Filter::kLowPass, 1000, 0.7071f, 1}, {Filter::kHighPass, 250, 2.0f, 1},
                          {Filter::kBandPass, 3000, 1.5f, 1},  {Filter::kNotch, 440, 4.0f, 1},
                          {Filter::kLowShelf, 200, 0.8f, 2},   {Filter::kHighShelf, 6000, 0.7f, 0.5f},
                          {Filter::kPeaking, 1500, 3.0f, 2},   {Filter::kAllPass, 800, 1.0f, 1}};
    for (const Case& c : cases) {
        // A new filter for each row keeps earlier coefficients and history out of the comparison.
        Filter filter;
        Configure(filter, c.type, c.hz, c.q, c.gain);
        const Ideal ideal = idealDesign(c.type, c.hz, c.q, c.gain);
        const Driver::BiquadRecord& r = filter.GetBiquad();
        // The factor applies to a1 and a2 as well as the numerator. A smaller a2 means a smaller
        // product of the pole radii, which draws a complex pole pair slightly inside its ideal
        // place. The all-pass goes without it, since scaling would break the mirror symmetry that
        // keeps its level flat.
        const double scale = c.type == Filter::kAllPass ? 1.0 : 0.9999;
        const double a0 = ideal.a0;
        if (c.type == Filter::kAllPass) {
            EXPECT_NEAR(r.b0, ideal.b0 / a0, 1e-5);
            EXPECT_NEAR(r.b1, ideal.b1 / a0, 1e-5);
            EXPECT_FLOAT_EQ(r.b2, 1.0f);
        } else {
            EXPECT_NEAR(r.b0, ideal.b0 / a0 * scale, 1e-5) << c.type;
            EXPECT_NEAR(r.b1, ideal.b1 / a0 * scale, 1e-5) << c.type;
            EXPECT_NEAR(r.b2, ideal.b2 / a0 * scale, 1e-5) << c.type;
            EXPECT_NEAR(r.a1, ideal.a1 / a0 * scale, 1e-5) << c.type;
            EXPECT_NEAR(r.a2, ideal.a2 / a0 * scale, 1e-5) << c.type;
        }
    }
}

TEST_F(FilterEffectTest, ProcessedSinesFollowTheResponseAtSeveralFrequencies) {
    struct Case {
        int type;
        float hz;
        float q;
        float gain;
        double probe;
        double expectDb;
        double tolerance;
    };
    const Case cases[] = {
        {Filter::kLowPass, 1000, 0.70710677f, 1, 1000, -3.01, 0.05},  // corner
        {Filter::kLowPass, 1000, 0.70710677f, 1, 100, 0.0, 0.1},  // the 0.9999 scaling costs a little
        {Filter::kLowPass, 1000, 0.70710677f, 1, 10000, -41.0, 2.0},
        {Filter::kHighPass, 1000, 0.70710677f, 1, 1000, -3.01, 0.05},
        {Filter::kHighPass, 1000, 0.70710677f, 1, 10000, 0.0, 0.05},
        {Filter::kPeaking, 2000, 2.0f, 2, 2000, 12.04, 0.05},  // A^2 at the centre, A linear
        {Filter::kNotch, 2000, 2.0f, 1, 2000, -60.0, 60.0},   // deep: anything below 0 by far
        {Filter::kBandPass, 2000, 2.0f, 1, 2000, 0.0, 0.05},
        {Filter::kHighShelf, 1000, 0.70710677f, 2, 15000, 12.04, 0.5},
    };
    for (const Case& c : cases) {
        Filter filter;
        Configure(filter, c.type, c.hz, c.q, c.gain);
        // Both figures come from the same filter: the coefficients give the expected level and the
        // audio has to agree within 0.02 dB. That separates an error in Process from one in the
        // design, which the check against expectDb would catch.
        const double analytic = responseDb(filter.GetBiquad(), c.probe);
        const double measured = measuredGainDb(filter, c.probe);
        // Near the zero of a notch a tiny rounding difference shifts the dB value widely, so the
        // two figures are held below limits and not compared with each other.
        if (c.type == Filter::kNotch) {
            EXPECT_LT(analytic, -40.0);
            EXPECT_LT(measured, -60.0);
        } else {
            EXPECT_NEAR(measured, analytic, 0.02) << "type " << c.type << " at " << c.probe;
            EXPECT_NEAR(analytic, c.expectDb, c.tolerance) << "type " << c.type << " at " << c.probe;
        }
    }
}

TEST_F(FilterEffectTest, ParametersReadBackAndOddValuesAreHandled) {
    Filter filter;
    float value = 0.0f;
    // Defaults: low-pass at 2000 Hz, Q 0.7072, gain 1, pass-through until the first recalculation.
    EXPECT_EQ(filter.GetParameter(&value, Filter::kParamType), 0);
    EXPECT_EQ(value, 1.0f);
    // A b0 of 1 is the pass-through: the type already reads as low-pass, but no design has been
    // calculated yet.
    EXPECT_EQ(filter.GetBiquad().b0, 1.0f);
    filter.GetParameter(&value, Filter::kParamQ);
    EXPECT_NEAR(value, 0.7072f, 1e-4f);

    filter.SetParameter(Filter::kParamQ, 0.0f, 0.0f);  // Q 0 counts as 1
    filter.GetParameter(&value, Filter::kParamQ);
    EXPECT_FLOAT_EQ(value, 1.0f);

    EXPECT_EQ(filter.GetParameter(&value, 0x2FF), -1);
    EXPECT_EQ(filter.GetParameter(&value, 0x400), -1);

    // An unknown response keeps the coefficients in force.
    Configure(filter, Filter::kLowPass, 1000.0f, 0.7f, 1.0f);
    // This must be a copy. A reference would follow the filter's own record and the comparisons
    // below would hold whatever happened.
    const Driver::BiquadRecord before = filter.GetBiquad();
    filter.SetParameter(Filter::kParamType, 9.0f, 0.0f);
    filter.GetParameter(&value, Filter::kParamType);
    // The parameter and the coefficients part ways here: the type reads back as 9 while the last
    // valid design goes on filtering.
    EXPECT_EQ(value, 9.0f);
    EXPECT_EQ(filter.GetBiquad().b0, before.b0);
    EXPECT_EQ(filter.GetBiquad().a1, before.a1);

    // A response that cannot exist (negative shelf gain) keeps the last one.
    Configure(filter, Filter::kLowShelf, 1000.0f, 0.7f, 2.0f);
    const Driver::BiquadRecord peaking = filter.GetBiquad();
    // The shelf formulas take the square root of the gain, so -1 yields NaN. The new coefficients
    // are dropped and the low-shelf design from before stays in force.
    filter.SetParameter(Filter::kParamGain, -1.0f, 0.0f);
    EXPECT_TRUE(filter.GetBiquad().HasFiniteCoefficients());
    EXPECT_EQ(filter.GetBiquad().b0, peaking.b0);
}

TEST_F(FilterEffectTest, FadedChangeFromLowPassToHighPassOpensSwitchesAndSweepsIn) {
    Filter filter;
    Configure(filter, Filter::kLowPass, 1000.0f, 0.70710677f, 1.0f);
    std::vector<float> block = mixtest::SineBlock(300.0, 256);
    const Driver::Core::ProcessBlock pb{block.data(), 256, 8};
    filter.Process(&pb);
    // Confirms that there is filter history, so that the zero found after the switch means
    // something.
    EXPECT_NE(filter.GetBiquad().y1[0], 0.0f);

    // The one-second change has two halves with a switch between them. The low-pass first opens to
    // 24000 Hz, where it hardly affects the sound; then the high-pass takes over at 1 Hz, equally
    // open, and sweeps up to its target.
    filter.SetParameter(Filter::kParamType, static_cast<float>(Filter::kHighPass), 1.0f);
    EXPECT_TRUE(filter.IsChangePending());
    // A frequency change while the change is pending goes to the new response.
    filter.SetParameter(Filter::kParamFrequency, 500.0f, 1.0f);

    float hz = 0.0f;
    filter.Update(0.25f);
    filter.GetParameter(&hz, Filter::kParamFrequency);
    // Half of the opening stage has passed, and the curve is 2^t - 1 at t = 0.5, or 0.414. That
    // puts the corner at 1000 + 0.414 * 23000, about 10527 Hz, and not at the linear midpoint of
    // 12500.
    EXPECT_NEAR(hz, 1000.0f + (std::pow(2.0f, 0.5f) - 1.0f) * 23000.0f, 1.0f);  // opening to 24 kHz
    filter.Update(0.25f);
    filter.GetParameter(&hz, Filter::kParamFrequency);
    EXPECT_FLOAT_EQ(hz, 24000.0f);
    EXPECT_EQ(filter.GetCurrentResponse(), Filter::kLowPass);

    filter.Update(0.01f);  // the switch
    EXPECT_EQ(filter.GetCurrentResponse(), Filter::kHighPass);
    EXPECT_FALSE(filter.IsChangePending());
    // The switch clears the history, because output values left by the low-pass do not belong to
    // the high-pass recursion.
    EXPECT_EQ(filter.GetBiquad().y1[0], 0.0f);
    filter.GetParameter(&hz, Filter::kParamFrequency);
    // The Update that switches does not use its 0.01 seconds for the sweep; the corner still
    // stands at its start. The next two calls therefore make up the whole second half.
    EXPECT_FLOAT_EQ(hz, 1.0f);
    filter.Update(0.25f);
    filter.Update(0.25f);
    filter.GetParameter(&hz, Filter::kParamFrequency);
    EXPECT_FLOAT_EQ(hz, 500.0f);
    EXPECT_NEAR(responseDb(filter.GetBiquad(), 500.0), -3.01, 0.05);
}

TEST_F(FilterEffectTest, FadedChangeAwayFromPassThroughFadesInOverTheWholeTime) {
    Filter filter;
    Configure(filter, Filter::kPassThrough, 1000.0f, 0.70710677f, 1.0f);
    filter.Update(0.0f);  // the zero-time settings finish in the first update
    filter.SetParameter(Filter::kParamType, static_cast<float>(Filter::kPeaking), 1.0f);
    filter.SetParameter(Filter::kParamGain, 4.0f, 1.0f);  // pending
    EXPECT_EQ(filter.GetCurrentResponse(), Filter::kPassThrough);
    // Pass-through has nothing to open, so the first Update switches at once. Its 0.01 seconds do
    // not count towards the fade: they would add 0.03 to the gain, far more than the tolerance of
    // 1e-4 below.
    filter.Update(0.01f);
    EXPECT_EQ(filter.GetCurrentResponse(), Filter::kPeaking);
    float gain = 0.0f;
    filter.Update(0.5f);
    filter.GetParameter(&gain, Filter::kParamGain);
    EXPECT_NEAR(gain, 2.5f, 1e-4f);  // halfway from 1 to 4 over the whole second
    filter.Update(0.5f);
    filter.GetParameter(&gain, Filter::kParamGain);
    EXPECT_FLOAT_EQ(gain, 4.0f);
}

TEST_F(FilterEffectTest, RecordsAndPresetsSetEveryParameter) {
    Filter filter;
    EXPECT_EQ(filter.ApplyParamRecord(RecordView(), 0, 0.0f), -1);
    std::vector<uint8_t> record(16);
    // The record stores the type as a 32-bit integer, followed by frequency, Q and gain as floats.
    // Through GetParameter the same type comes back as the float 2.
    const int32_t type = Filter::kHighPass;
    const float values[3] = {750.0f, 2.0f, 1.0f};
    std::memcpy(record.data(), &type, 4);
    std::memcpy(record.data() + 4, values, 12);
    EXPECT_EQ(filter.ApplyParamRecord(RecordView(record.data(), record.size()), 0, 0.0f), 0);
    float value = 0.0f;
    filter.GetParameter(&value, Filter::kParamType);
    EXPECT_EQ(value, 2.0f);
    filter.GetParameter(&value, Filter::kParamFrequency);
    EXPECT_EQ(value, 750.0f);
    filter.GetParameter(&value, Filter::kParamQ);
    EXPECT_FLOAT_EQ(value, 2.0f);

    // Without a configuration there are no presets, but the number is kept.
    EXPECT_EQ(filter.ApplyPreset(3, 0.0f), -1);
    EXPECT_EQ(filter.presetNumber, 3);
}

TEST_F(FilterEffectTest, PresetsComeFromTheConfiguration) {
    using namespace soundfixture;
    Bytes presets(16);
    presets.U8(0, 2).U16(2, 16).U16(4, 18);
    // Eighteen 4-byte slots follow the 16-byte header, all 0 at first. Only slot 3 is filled
    // later, at byte 16 + 4 * 3 = 28, with the value Append returns.
    for (int t = 0; t < 18; ++t) {
        presets.U32(16 + 4 * static_cast<size_t>(t), 0);
    }
    // Filter presets: 0 = low-pass 900 Hz, 1 = high-pass 300 Hz with Q 2.
    Bytes entry(48);
    // The entry is a 16-byte header and two 16-byte records at bytes 16 and 32, in the layout
    // ApplyParamRecord takes: type, frequency, Q, gain.
    entry.U8(0, 2).U16(2, 16).U8(5, 0).U16(8, 2);
    entry.I32(16, 1).F32(20, 900.0f).F32(24, 0.7f).F32(28, 1.0f);
    entry.I32(32, 2).F32(36, 300.0f).F32(40, 2.0f).F32(44, 1.0f);
    presets.U32(16 + 4 * 3, static_cast<uint32_t>(presets.Append(entry)));
    const ByteVector bytes = ConfigFileBytes({{"eps ", presets}});
    // Stops the test on failure, since the preset checks below depend on the loaded data.
    ASSERT_EQ(Driver::LoadConfig(bytes.data(), bytes.size()), 0);

    Filter filter;
    EXPECT_EQ(filter.ApplyPreset(1, 0.0f), 0);
    EXPECT_EQ(filter.presetNumber, 1);
    EXPECT_EQ(filter.GetCurrentResponse(), Filter::kHighPass);
    float value = 0.0f;
    filter.GetParameter(&value, Filter::kParamFrequency);
    EXPECT_EQ(value, 300.0f);
    EXPECT_NEAR(responseDb(filter.GetBiquad(), 300.0), 6.0, 0.1);  // Q 2 peaks at the corner
    // A number beyond the presets gives no record: nothing changes but the number.
    EXPECT_EQ(filter.ApplyPreset(2, 0.0f), -1);
    EXPECT_EQ(filter.presetNumber, 2);
    EXPECT_EQ(filter.GetCurrentResponse(), Filter::kHighPass);
    // The configuration outlives the filter and the fixture. Left loaded, it would break the test
    // that expects ApplyPreset to fail without one, depending on the order of the tests.
    Driver::UnloadConfig();
}

TEST_F(FilterEffectTest, EmptyEffectDoesNothing) {
    Driver::EmptyEffect effect;
    EXPECT_EQ(effect.GetType(), 0);
    EXPECT_FALSE(effect.HasTail());
    EXPECT_FALSE(effect.IsBypassed());
    float value = 7.0f;
    // Returns 0 like a successful read but leaves the caller's value alone, so the result code
    // does not show that anything was written.
    EXPECT_EQ(effect.GetParameter(&value, 0), 0);
    EXPECT_EQ(value, 7.0f);
    EXPECT_EQ(effect.GetAnalysis(nullptr, nullptr), -1);
    std::vector<float> block = mixtest::SineBlock(440.0, 16);
    const std::vector<float> before = block;
    const Driver::Core::ProcessBlock pb{block.data(), 16, 8};
    effect.Process(&pb);
    EXPECT_EQ(block, before);
}

}  // namespace
