/*
 * Checks a reverb that sums a sparse set of positive and negative impulses over a looped
 * eight-lane buffer. Two independent models supply the expected results: one repeats the random
 * generator that places the impulses, the other takes those positions and works out the sound
 * frame by frame. Setting the density rebuilds the impulse layout, while a length change moves the
 * loop at once but the layout only at the next rebuild, so tests set the length first. Further
 * tests cover clamping, decay, finite output, untouched shared random generators and loading from
 * a byte record.
 */
#include "platform/Crt.h"
#include "sound/engine/support/Random.h"
#include "sound/mixer/effects/filters/Biquad.h"
#include "sound/mixer/effects/reverb/VelvetNoiseReverb.h"
#include "tests/sound/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

namespace {

using namespace TAVO::Sd;
using Driver::VelvetNoiseReverb;

// Each test gets its own fixture and with it a fresh reverb at its defaults, whose density is 100
// and whose loop is 16384 frames.
class VelvetNoiseReverbTest : public ::testing::Test {
protected:
    effecttest::Made<VelvetNoiseReverb> reverb_{Driver::Effect::kTypeVelvetNoiseReverb};

    float Get(uint32_t id) {
        float value = -99.0f;
        EXPECT_EQ(reverb_->GetParameter(&value, id), 0) << std::hex << id;
        return value;
    }
    // At least one impulse, at most 128 of each sign, every impulse inside
    // the span and the norm finite. A grid under two frames has no jitter,
    // so its first impulse sits on frame 0.
    void ExpectSaneLayout(int span) {
        const int count = reverb_->GetPositiveCount() + reverb_->GetNegativeCount();
        EXPECT_GE(count, 1);
        EXPECT_LE(reverb_->GetPositiveCount(), 128);
        EXPECT_LE(reverb_->GetNegativeCount(), 128);
        // Dividing by the impulse count keeps the sum bounded: with weights of at most 1, the
        // impulses together can't exceed 0.99 of the largest sample in the buffer. For the default
        // 34 impulses the norm is about 0.0291.
        EXPECT_FLOAT_EQ(reverb_->GetNorm(), 0.99f / static_cast<float>(count));
        for (int i = 0; i < reverb_->GetPositiveCount(); ++i) {
            EXPECT_GE(reverb_->GetPosition(true, i), 0);
            EXPECT_LT(reverb_->GetPosition(true, i), span);
        }
        for (int i = 0; i < reverb_->GetNegativeCount(); ++i) {
            EXPECT_GE(reverb_->GetPosition(false, i), 0);
            EXPECT_LT(reverb_->GetPosition(false, i), span);
        }
    }
    // Returns the positions in the order the reverb stores them, so a comparison also checks the
    // order in which they were drawn.
    std::vector<int> Positions(bool positive) {
        std::vector<int> out;
        const int count = positive ? reverb_->GetPositiveCount() : reverb_->GetNegativeCount();
        for (int i = 0; i < count; ++i) {
            out.push_back(reverb_->GetPosition(positive, i));
        }
        return out;
    }
};

// The impulse layout of a density as the game's generator lays it out:
// seeded with the bit pattern of the grid step, state x 214013 + 2531011,
// results (state >> 16) & 0x7FFF.
struct Layout {
    std::vector<int> positive, negative;
};
// Walks a grid of step frames and places one impulse in the later half of each cell, with a drawn
// sign. At density 100 the step is 480, n is 34, half is 17 and jitter is 240, so the first
// impulse lands between frames 240 and 479. The densities compared here all give whole steps, so e
// adds up without rounding error.
Layout ExpectedLayout(float density, float span) {
    const float step = 48000.0f / density;
    uint32_t state;
    // The seed is the raw bits of the float, not its value converted to an integer, so memcpy is
    // used and not a cast.
    std::memcpy(&state, &step, sizeof state);
    auto next = [&state] {
        state = state * 214013u + 2531011u;
        return static_cast<int>((state >> 16) & 0x7FFFu);
    };
    const int n = static_cast<int>(span / step);
    const int half = n / 2;
    // A step under two frames would give 0 here, and the modulo below would divide by zero.
    const int jitter = std::max(1, static_cast<int>(step * 0.5f));
    // Starting one above n keeps the divisor for the sign draw above zero up to the last impulse.
    int remaining = n + 1;
    Layout layout;
    // The test is strict, so a grid point exactly on the span gives no impulse. At density 375 the
    // step is 128 and the span holds 128 steps, yet only 127 impulses result: 64 positive and 63
    // negative.
    for (float e = step; span > e; e += step) {
        // The position must be drawn before the sign. Swapping the two draws would use the same
        // sequence but give another layout.
        const int t = static_cast<int>(e) - next() % jitter - 1;
        const int s = next() % remaining--;
        // An impulse is positive with a chance of the positives still wanted over the slots still
        // left, which steers the split towards half and half. At density 100 the first draw is
        // taken modulo 35 and is positive when below 17.
        std::vector<int>& list = s < half - static_cast<int>(layout.positive.size()) ? layout.positive : layout.negative;
        // An impulse that finds its list full is dropped, but both of its draws have already been
        // made, so the later ones keep their places in the sequence.
        if (list.size() < 128) {
            list.push_back(t);
        }
    }
    return layout;
}

TEST_F(VelvetNoiseReverbTest, TheDefaultsGiveThirtyFourImpulsesAndAWetOnlyOutput) {
    ASSERT_NE(reverb_.get(), nullptr);
    EXPECT_EQ(reverb_->GetType(), 14);
    EXPECT_TRUE(reverb_->HasTail());
    EXPECT_EQ(reverb_->GetPositiveCount() + reverb_->GetNegativeCount(), 34);
    ExpectSaneLayout(16384);
    EXPECT_EQ(reverb_->GetLoopLength(), 16384);
    // The loop of 16384 frames lasts 341.3 ms. Falling by 60 dB in 0.5 s gives 10^-2.048, about
    // 0.00895 for each turn.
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
    // Equal totals mean that the other seven lanes stay exactly silent: the impulse was put into
    // lane 1, and lanes don't mix.
    EXPECT_EQ(effecttest::Energy(block, 0, 16384 * 2), effecttest::Energy(block, 0, 16384 * 2, 1));
}

TEST_F(VelvetNoiseReverbTest, DensityIsHeldToARangeWithAtLeastOneImpulseAndAGridOfWholeFrames) {
    // At density 4 the grid step is 12000 frames, which still fits once into the shorter span of
    // 12288, so even the lowest setting has an impulse with either length.
    const float lowest = VelvetNoiseReverb::LowestDensity();
    const float highest = VelvetNoiseReverb::HighestDensity();
    EXPECT_FLOAT_EQ(lowest, 4.0f);
    EXPECT_FLOAT_EQ(highest, 48000.0f);  // a grid step of one frame
    const struct {
        float set;
        float stored;
    } cases[] = {{lowest, lowest},   {1.0f, lowest},      {0.0f, lowest},      {-50.0f, lowest},
                 {highest, highest}, {24000.0f, 24000.0f}, {30000.0f, 30000.0f}, {1e30f, highest},
                 {200.0f, 200.0f}};
    for (const float length : {1.0f, 0.0f}) {
        // The length has to be set before the densities: only the rebuild that follows takes up
        // the new span.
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
    // 200 is the value set by the last row of the table. Comparisons with a NaN are false, so
    // plain range checks would not catch one.
    EXPECT_FLOAT_EQ(Get(VelvetNoiseReverb::kParamDensity), 200.0f);
}

// Denser grids give more impulses until each list holds its 128; the
// positions and signs are those the game's generator gives for the seed.
TEST_F(VelvetNoiseReverbTest, ImpulsesFollowTheGeneratorAndGrowWithDensityUpToTheListsCap) {
    const struct {
        float density;
        int positive, negative;
    } cases[] = {{100.0f, 17, 17},  {375.0f, 64, 63},   {500.0f, 85, 85},
                 {1000.0f, 128, 128}, {24000.0f, 128, 128}, {48000.0f, 128, 128}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.density);
        reverb_->SetParameter(VelvetNoiseReverb::kParamDensity, c.density, 0.0f);
        EXPECT_EQ(reverb_->GetPositiveCount(), c.positive);
        EXPECT_EQ(reverb_->GetNegativeCount(), c.negative);
        const Layout expected = ExpectedLayout(c.density, 16384.0f);
        EXPECT_EQ(Positions(true), expected.positive);
        EXPECT_EQ(Positions(false), expected.negative);
        ExpectSaneLayout(16384);
    }
    // The default density's seed is the grid step of 480 frames read as an
    // integer, 1139802112: its first draw places the first impulse.
    reverb_->SetParameter(VelvetNoiseReverb::kParamDensity, 100.0f, 0.0f);
    const uint32_t state = 1139802112u * 214013u + 2531011u;
    // Worked through, the state becomes 0xF4569EC3 and the draw is 29782. Modulo 240 that leaves
    // 22, so the first impulse sits at 480 - 22 - 1 = frame 457.
    const int first = 480 - static_cast<int>((state >> 16) & 0x7FFFu) % 240 - 1;
    const std::vector<int> positive = Positions(true);
    const std::vector<int> negative = Positions(false);
    // The sign comes from the second draw, which is not worked out here, so the impulse may head
    // either list.
    EXPECT_TRUE((!positive.empty() && positive[0] == first) || (!negative.empty() && negative[0] == first));
}

TEST_F(VelvetNoiseReverbTest, TheLayoutDependsOnTheDensityAloneAndMovesNoOtherSequence) {
    std::vector<int> first;
    for (int i = 0; i < reverb_->GetPositiveCount(); ++i) {
        first.push_back(reverb_->GetPosition(true, i));
    }

    Random::Engine().Seed(77);
    std::srand(77);
    platform::crt::srand(77);
    // Braced initialisers are evaluated from left to right, so the array index is the order of the
    // draws.
    const int engineBefore[3] = {Random::Engine().Next(), Random::Engine().Next(), Random::Engine().Next()};
    const int libraryBefore[3] = {std::rand(), std::rand(), std::rand()};
    const int gameBefore[3] = {platform::crt::rand(), platform::crt::rand(), platform::crt::rand()};
    Random::Engine().Seed(77);
    std::srand(77);
    platform::crt::srand(77);
    // One draw is taken before the reverbs are made, so each generator stands in the middle of its
    // sequence. An extra draw or a reseed with 77 inside the reverb would then shift the values
    // checked at the end.
    Random::Engine().Next();
    std::rand();
    platform::crt::rand();
    {
        // The inner scope ends before the generators are checked, so destroying the reverbs is
        // covered as well. Reverb a is given another density to show that it has no influence on
        // the layout of b.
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

// One filter step of the reverb, lane by lane: the difference equation,
// the input kept as history only after (x + 1) - 1, the output as it comes.
struct HistoryFlushingFilter {
    Driver::BiquadRecord coefficients;
    float x1[8] = {}, x2[8] = {}, y1[8] = {}, y2[8] = {};

    // The history is moved along before it is overwritten, x2 from x1 and y2 from y1; the other
    // order would lose the older sample. Adding and subtracting 1 turns very small inputs into
    // exact zeros: 1e-9 + 1 rounds to 1 in a float, so 0 is kept.
    void Step(float* frame) {
        const Driver::BiquadRecord& k = coefficients;
        for (int l = 0; l < 8; ++l) {
            const float x = frame[l];
            const float y = k.b0 * x + k.b1 * x1[l] + k.b2 * x2[l] - k.a1 * y1[l] - k.a2 * y2[l];
            x2[l] = x1[l];
            x1[l] = (x + 1.0f) - 1.0f;
            y2[l] = y1[l];
            y1[l] = y;
            frame[l] = y;
        }
    }
};

// The default reverb (reverb time 500 ms, damping 0.5, wet only, the five
// bands at their defaults) worked out frame by frame, lane by lane: the
// impulse sums over the buffer, the loop through the damping shelf back
// into the buffer, the wet path through the five bands. Only the impulse
// positions come from the reverb (their generator is tested above).
class ReferenceVelvetNoiseReverb {
public:
    explicit ReferenceVelvetNoiseReverb(const VelvetNoiseReverb& reverb) : buffer_(16384 * 8, 0.0f) {
        constexpr float fs = 48000.0f;
        constexpr float time = 500.0f;
        constexpr float damping = 0.5f;
        // The same decay for each turn as GetDecay reports, about 0.00895 for a loop of 16384
        // frames and 500 ms.
        g_ = std::pow(10.0f, static_cast<float>(kLength) * -3.0f * (1.0f / fs) * (999.99994f / time));
        for (int i = 0; i < reverb.GetPositiveCount(); ++i) {
            positive_.push_back(reverb.GetPosition(true, i));
        }
        for (int i = 0; i < reverb.GetNegativeCount(); ++i) {
            negative_.push_back(reverb.GetPosition(false, i));
        }
        norm_ = 0.99f / static_cast<float>(positive_.size() + negative_.size());
        // The corner is given in radians per frame. With damping 0.5 it is half of pi, which is 12
        // kHz at 48 kHz; more damping moves it lower.
        Driver::DesignHighShelf(shelf_.coefficients, (1.0f - damping) * 3.1415927f, 3.0f, g_);
        const float frequencies[5] = {40.0f, 200.0f, 800.0f, 2000.0f, 8000.0f};
        for (int b = 0; b < 5; ++b) {
            const float w0 = frequencies[b] * 6.2831855f / fs;
            // The outer bands cut and the inner three are peaks with a gain of 1. The first is a
            // high-pass at 40 Hz, the last a low-pass at 8 kHz.
            if (b == 0) {
                Driver::DesignHighPass(bands_[b].coefficients, w0, 1.414f);
            } else if (b == 4) {
                Driver::DesignLowPass(bands_[b].coefficients, w0, 1.414f);
            } else {
                Driver::DesignPeaking(bands_[b].coefficients, w0, 1.414f, 1.0f);
            }
        }
    }

    // Works one frame in place. The sums read what was stored t frames ago, then split into two
    // uses: with the input and the old slot they feed the loop, and alone they make the wet
    // signal. The sums, the loop and the wet part must all be finished before the slot and x are
    // overwritten.
    void Frame(float* x) {
        float sum[8] = {};
        float negativeSum[8] = {};
        for (int t : positive_) {
            for (int l = 0; l < 8; ++l) {
                sum[l] += Weight(t) * Slot(w_ - t)[l];
            }
        }
        for (int t : negative_) {
            for (int l = 0; l < 8; ++l) {
                negativeSum[l] += Weight(t) * Slot(w_ - t)[l];
            }
        }
        float loop[8];
        float wet[8];
        for (int l = 0; l < 8; ++l) {
            const float s = (sum[l] - negativeSum[l]) * norm_;
            // Slot(w_) still holds what was written one full turn ago, so reading it here is the
            // loop's own delay.
            loop[l] = (Slot(w_)[l] + x[l] / 64.0f + s) * g_;
            // The input enters the buffer at 1/64 and the wet path multiplies by 256, so the
            // impulse sum comes out at four times its level for an unscaled input.
            wet[l] = s * (256.0f * kWetGain);
        }
        shelf_.Step(loop);
        // The ring is as long as the loop, so w_ + kLength wraps back to slot w_ and replaces the
        // value just read.
        std::copy(loop, loop + 8, Slot(w_ + kLength));
        for (HistoryFlushingFilter& band : bands_) {
            band.Step(wet);
        }
        for (int l = 0; l < 8; ++l) {
            x[l] = x[l] * kDryGain + wet[l];
        }
        w_ = (w_ + 1) % 16384;
    }

private:
    static constexpr int kLength = 16384;
    static constexpr float kWetGain = 1.0f;
    static constexpr float kDryGain = 0.0f;
    // The weight falls in a straight line from 1 at t = 0 to g_ at a full turn. Halfway, at t =
    // 8192, it is about 0.504.
    float Weight(int t) const { return 1.0f - static_cast<float>(t) * (1.0f - g_) / static_cast<float>(kLength); }
    // The remainder of a negative number is negative in C++, so the ring length is added and the
    // remainder taken again. An index of -5 becomes 16379.
    float* Slot(int at) { return &buffer_[static_cast<size_t>((at % 16384 + 16384) % 16384) * 8]; }

    // One turn of the loop with eight interleaved lanes per frame. It starts at zero, so reads
    // that reach back before the first frame add nothing.
    std::vector<float> buffer_;
    std::vector<int> positive_, negative_;
    float g_ = 0.0f;
    float norm_ = 0.0f;
    int w_ = 0;
    HistoryFlushingFilter shelf_;
    HistoryFlushingFilter bands_[5];
};

TEST_F(VelvetNoiseReverbTest, TheResponseOverManyBlocksFollowsTheArithmeticFrameByFrame) {
    // Built before any sound runs, while the reverb still has the default settings whose constants
    // are written into the reference.
    ReferenceVelvetNoiseReverb reference(*reverb_.get());
    // A burst of noise, then two turns of the loop in silence.
    constexpr int kFrames = 2 * 16384 + 512;
    std::vector<float> samples = effecttest::Noise(512, 3);
    samples.resize(static_cast<size_t>(kFrames) * 8, 0.0f);
    std::vector<float> expected = samples;
    for (int f = 0; f < kFrames; ++f) {
        // The reference keeps its own position and filter history from call to call, so the frames
        // have to be given in order.
        reference.Frame(&expected[static_cast<size_t>(f) * 8]);
    }
    effecttest::Run(reverb_.get(), samples);  // the mixer's periods of 256 frames
    float largest = 0.0f;
    float worst = 0.0f;
    int worstFrame = -1;
    for (size_t i = 0; i < samples.size(); ++i) {
        largest = std::max(largest, std::fabs(expected[i]));
        const float difference = std::fabs(samples[i] - expected[i]);
        if (difference > worst) {
            worst = difference;
            worstFrame = static_cast<int>(i / 8);
        }
    }
    EXPECT_LE(worst, 1e-6f) << "at frame " << worstFrame;
    EXPECT_GT(largest, 1e-4f);  // the tail is there to compare
}

TEST_F(VelvetNoiseReverbTest, LengthActsAtOnceOnTheLoopAndAtTheNextRebuildOnTheSpan) {
    reverb_->SetParameter(VelvetNoiseReverb::kParamLength, 0.0f, 0.0f);
    EXPECT_EQ(reverb_->GetLoopLength(), 12288);
    EXPECT_FLOAT_EQ(Get(VelvetNoiseReverb::kParamLength), 0.0f);
    EXPECT_EQ(reverb_->GetPositiveCount() + reverb_->GetNegativeCount(), 34);  // still the old span
    // The density is already 100, yet setting it again rebuilds the layout. With the shorter span,
    // 12288 / 480 = 25.6 leaves 25 impulses.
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
        // The highest density fills both lists, so the sum runs over as many impulses as it can
        // hold.
        reverb->SetParameter(VelvetNoiseReverb::kParamDensity, VelvetNoiseReverb::HighestDensity(), 0.0f);
        reverb->SetParameter(VelvetNoiseReverb::kParamReverbTime, c.time, 0.0f);
        reverb->SetParameter(VelvetNoiseReverb::kParamDamping, c.damping, 0.0f);
        reverb->SetParameter(VelvetNoiseReverb::kParamWetGain, c.wet, 0.0f);
        // Each band has four ids from 0x0B06 on, with frequency, width and gain at offsets 1 to 3.
        // These three calls reach the gain of the second band, the width of the third and the
        // frequency of the fifth, which the negated time mostly makes negative.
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
    // A band takes 16 bytes in the record, starting at offset 20. The frequencies run from 100 to
    // 500, so a wrong stride would show in the fifth band, read back below through 0x0B17.
    for (int b = 0; b < 5; ++b) {
        put(24 + 16 * static_cast<size_t>(b), 100.0f * static_cast<float>(b + 1));
        put(28 + 16 * static_cast<size_t>(b), 0.5f);
        put(32 + 16 * static_cast<size_t>(b), 2.0f);
    }
    EXPECT_EQ(reverb_->ApplyParamRecord(RecordView(bytes, sizeof bytes), 0, 0.0f), 0);
    // Two entries check what a record leaves alone: the length (0x0B02) stays at 1, and 0x0B06
    // stays at 0 although the record holds a 2 at offset 20.
    const struct {
        uint32_t id;
        float value;
    } expected[] = {{0x0B00, 900.0f}, {0x0B01, 250.0f}, {0x0B02, 1.0f},  {0x0B03, 0.3f}, {0x0B04, 0.5f},
                    {0x0B05, 0.25f},  {0x0B06, 0.0f},   {0x0B07, 100.0f}, {0x0B08, 0.5f}, {0x0B09, 2.0f},
                    {0x0B17, 500.0f}, {0x0B19, 2.0f}};
    for (const auto& e : expected) {
        EXPECT_FLOAT_EQ(Get(e.id), e.value) << std::hex << e.id;
    }
    // Applying the record also rebuilds the layout: density 250 gives a step of 192 frames, and
    // 16384 / 192 = 85.3 leaves 85 impulses.
    EXPECT_EQ(reverb_->GetPositiveCount() + reverb_->GetNegativeCount(), 85);
}

}  // namespace
