// The recursive effects keep their state from one block to the next as it
// stands: a signal gives the same sound whether the mixer hands it over in
// periods of 256 frames or in pieces of another size. A quiet signal shows
// it best: its filter histories are the values that a rounding of the state
// at each block's end would change.
#include "sound/mixer/effects/filters/Filter.h"
#include "sound/mixer/effects/reverb/SurroundReverb.h"
#include "sound/mixer/effects/reverb/VelvetNoiseReverb.h"
#include "tests/sound/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using namespace TAVO::Sd;
using Driver::Effect;

// Quiet noise (about -60 dB) for a few periods, then silence through which
// the effect's tail runs on.
std::vector<float> QuietSignalThenSilence(int soundFrames, int totalFrames) {
    std::vector<float> samples = effecttest::Noise(soundFrames, 7);
    for (float& v : samples) {
        v *= 1e-3f;
    }
    samples.resize(static_cast<size_t>(totalFrames) * 8, 0.0f);
    return samples;
}

TEST(EffectBlockSizeTest, TheSoundDoesNotDependOnHowTheSignalIsCutIntoBlocks) {
    const struct {
        const char* what;
        int type;
        std::function<void(Effect&)> setUp;
        int frames;
    } cases[] = {
        {"low-pass filter", Effect::kTypeFilter,
         [](Effect& e) {
             e.SetParameter(Driver::Filter::kParamFrequency, 500.0f, 0.0f);
             e.SetParameter(Driver::Filter::kParamQ, 4.0f, 0.0f);
         },
         4096},
        {"peaking filter", Effect::kTypeFilter,
         [](Effect& e) {
             e.SetParameter(Driver::Filter::kParamType, static_cast<float>(Driver::Filter::kPeaking), 0.0f);
             e.SetParameter(Driver::Filter::kParamGain, 4.0f, 0.0f);
         },
         4096},
        {"velvet-noise reverb", Effect::kTypeVelvetNoiseReverb, [](Effect&) {}, 3 * 16384},
        {"surround reverb", Effect::kTypeSurroundReverb, [](Effect&) {}, 16384},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<float> inPeriods = QuietSignalThenSilence(1024, c.frames);
        std::vector<float> inPieces = inPeriods;
        const effecttest::Made<Effect> a(c.type);
        const effecttest::Made<Effect> b(c.type);
        ASSERT_NE(a.get(), nullptr);
        ASSERT_NE(b.get(), nullptr);
        c.setUp(*a.get());
        c.setUp(*b.get());
        a->Update(0.0f);
        b->Update(0.0f);
        effecttest::Run(a.get(), inPeriods);
        effecttest::Run(b.get(), inPieces, 8, 37);
        size_t differing = 0;
        size_t first = inPeriods.size();
        for (size_t i = 0; i < inPeriods.size(); ++i) {
            if (inPeriods[i] != inPieces[i]) {
                first = differing++ == 0 ? i : first;
            }
        }
        EXPECT_EQ(differing, 0u) << "first at frame " << first / 8;
        // The tail reaches past the sound, so the comparison is not of silence.
        EXPECT_GT(effecttest::Energy(inPeriods, 1024, c.frames), 0.0);
    }
}

}  // namespace
