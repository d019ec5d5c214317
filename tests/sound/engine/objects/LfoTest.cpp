/*
 * Checks the track LFO at two levels. Shape turns a waveform number and a phase into a level
 * without any object, while an LFO object keeps a phase that Advance moves and GetValue feeds
 * through the waveform and depth. Waveform 5 also depends on the engine's shared generator, so its
 * test seeds that first.
 */
#include "sound/engine/objects/TrackLFO.h"
#include "sound/engine/support/Random.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using TAVO::Sd::Random;
using TAVO::Sd::Driver::TrackLFO;

TEST(TrackLfoTest, WaveformsAtKeyPhases) {
    struct Case {
        int waveform;
        float phase;
        float value;
    };
    // Phase 0.5 belongs to the second half: waveform 2 is still 1 at 0.49 and already -1 at 0.5.
    // Numbers 0 and 10 have no shape and give 0.
    const Case cases[] = {
        {1, 0.25f, 1.0f},  {1, 0.75f, -1.0f}, {2, 0.49f, 1.0f},  {2, 0.5f, -1.0f},   {3, 0.125f, 0.5f},
        {3, 0.25f, 1.0f},  {3, 0.5f, 0.0f},   {3, 0.75f, -1.0f}, {3, 0.875f, -0.5f}, {4, 0.25f, 0.5f},
        {4, 0.75f, -0.5f}, {6, 0.25f, -1.0f}, {7, 0.25f, -1.0f}, {7, 0.75f, 1.0f},   {0, 0.3f, 0.0f},
        {10, 0.3f, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(TrackLFO::Shape(c.waveform, c.phase), c.value, 1e-5f) << c.waveform << " at " << c.phase;
    }
}

TEST(TrackLfoTest, MirroredWaveformsAreExactNegativesWithinOne) {
    // The phases run from 0 to 0.999, leaving out 1. The comparisons are exact, and at a zero
    // crossing -0 equals 0.
    for (int i = 0; i < 1000; ++i) {
        const float p = static_cast<float>(i) / 1000.0f;
        EXPECT_EQ(TrackLFO::Shape(8, p), -TrackLFO::Shape(3, p)) << p;
        EXPECT_EQ(TrackLFO::Shape(9, p), -TrackLFO::Shape(4, p)) << p;
        EXPECT_EQ(TrackLFO::Shape(6, p), -TrackLFO::Shape(1, p)) << p;
        EXPECT_EQ(TrackLFO::Shape(7, p), -TrackLFO::Shape(2, p)) << p;
        for (int waveform = 1; waveform <= 9; ++waveform) {
            const float value = TrackLFO::Shape(waveform, p);
            EXPECT_GE(value, -1.0f) << waveform;
            EXPECT_LE(value, 1.0f) << waveform;
        }
    }
}

TEST(TrackLfoTest, TheRandomWaveformDrawsFromTheEngineGenerator) {
    Random::Engine().Seed(99);
    const float first = TrackLFO::Shape(5, 0.0f);
    const float second = TrackLFO::Shape(5, 0.0f);
    // Seeding again replays the same two draws, although the phase is now 0.7 instead of 0, so the
    // phase has no influence.
    Random::Engine().Seed(99);
    EXPECT_EQ(TrackLFO::Shape(5, 0.7f), first);
    EXPECT_EQ(TrackLFO::Shape(5, 0.7f), second);
    EXPECT_GE(first, 0.0f);
    EXPECT_LT(first, 1.0f);
}

TEST(TrackLfoTest, PhaseAdvancesByElapsedOverPeriodAndWraps) {
    TrackLFO lfo;
    lfo.Set(4, 2.0f, 0.5f);
    lfo.Advance(0.5f);
    EXPECT_FLOAT_EQ(lfo.GetPhase(), 0.25f);
    EXPECT_FLOAT_EQ(lfo.GetValue(), 0.25f);  // 2p x depth
    // 3 s over a 2 s period adds 1.5 to 0.25; of 1.75 only the fraction 0.75 stays.
    lfo.Advance(3.0f);
    EXPECT_FLOAT_EQ(lfo.GetPhase(), 0.75f);
    // Switching the waveform keeps the phase reached; waveform 0 holds it.
    lfo.Set(0, 2.0f, 0.5f);
    lfo.Advance(1.0f);
    EXPECT_FLOAT_EQ(lfo.GetPhase(), 0.75f);
    EXPECT_FLOAT_EQ(lfo.GetValue(), 0.0f);
    lfo.Set(1, 2.0f, 1.0f);
    EXPECT_NEAR(lfo.GetValue(), -1.0f, 1e-6f);
}

TEST(TrackLfoTest, APeriodThatIsNotAboveZeroIsOff) {
    // NaN fails every ordered comparison, so only a check for "above zero" turns it off along with
    // the others.
    const float periods[] = {0.0f, -1.0f, std::nanf(""), -INFINITY};
    for (float period : periods) {
        TrackLFO lfo;
        lfo.Set(1, period, 1.0f);
        EXPECT_FALSE(lfo.IsRunning()) << period;
        lfo.Advance(0.01f);
        EXPECT_EQ(lfo.GetPhase(), 0.0f) << period;
        EXPECT_EQ(lfo.GetValue(), 0.0f) << period;
    }
    TrackLFO tiny;
    tiny.Set(1, 1e-30f, 1.0f);
    // 1e10 / 1e-30 is 1e40, beyond the float range of about 3.4e38, although the period itself is
    // valid.
    tiny.Advance(1e10f);  // the phase step overflows: it starts over
    EXPECT_TRUE(std::isfinite(tiny.GetValue()));
}

}  // namespace
