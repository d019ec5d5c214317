// One 256-frame block of eight lanes through each bus effect alone, at
// settings that make it work hardest (the velvet-noise reverb at its
// densest).
#include "sound/engine/support/Memory.h"
#include "sound/mixer/BusGraph.h"
#include "sound/mixer/effects/Effect.h"
#include "sound/mixer/effects/reverb/BuildReverb.h"
#include "sound/mixer/effects/reverb/VelvetNoiseReverb.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

using namespace TAVO::Sd;
using Driver::Effect;

// Runs one effect, picked by the type argument, over a single block again and again. The effect is
// created through BusGraph, two of the types get a parameter of their own, and Update is called
// once after that and before the first Process. The block is filled with a sine ahead of the timed
// loop and not refilled inside it, so whatever an effect writes there is the input of its next
// pass.
void BM_BusEffectBlock(benchmark::State& state) {
    Memory::SetHooks(&std::malloc, &std::free);
    const int type = static_cast<int>(state.range(0));
    Effect* effect = Driver::BusGraph::CreateBusEffect(type);
    if (effect == nullptr) {
        state.SkipWithError("no effect for the type");
        return;
    }
    if (type == Effect::kTypeVelvetNoiseReverb) {
        effect->SetParameter(Driver::VelvetNoiseReverb::kParamDensity, Driver::VelvetNoiseReverb::HighestDensity(), 0.0f);
    }
    if (type == Effect::kTypeBuildReverb) {
        effect->SetParameter(Driver::BuildReverb::kParamSize, 1.0f, 0.0f);
    }
    effect->Update(0.01f);
    // Holds 256 * 8 = 2048 floats. Being static, it is shared by the runs for the different types,
    // which is why each run fills it anew.
    alignas(16) static float block[256 * 8];
    for (int i = 0; i < 256 * 8; ++i) {
        block[i] = 0.3f * std::sin(static_cast<float>(i) * 0.01f);
    }
    const Driver::Core::ProcessBlock pb{block, 256, 8};
    for (auto _ : state) {
        effect->Process(&pb);
        benchmark::ClobberMemory();
    }
    DestroyObject(effect);
}

BENCHMARK(BM_BusEffectBlock)
    ->ArgName("type")
    ->Arg(Effect::kTypeSurroundReverb)
    ->Arg(Effect::kTypeBuildReverb)
    ->Arg(Effect::kTypeFaithReverb)
    ->Arg(Effect::kTypeDiffusion)
    ->Arg(Effect::kTypeVelvetNoiseReverb)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
