// Time to process one 256-frame, eight-lane block through each bus effect,
// set to a working (not transparent) state.
#include "sound/engine/support/Memory.h"
#include "sound/mixer/effects/Compressor.h"
#include "sound/mixer/effects/FourierAnalysis.h"
#include "sound/mixer/effects/GranularPitchShift.h"
#include "sound/mixer/effects/HeliumVoiceChanger.h"
#include "sound/mixer/effects/MultichannelFader.h"
#include "sound/mixer/effects/WahWah.h"
#include "sound/mixer/effects/filters/HilbertFilter.h"
#include "sound/mixer/effects/reverb/SurroundEarlyReflection.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <utility>
#include <vector>

namespace {

using namespace TAVO::Sd;

// Times Process for eight effects through one template, RunEffect. It creates the effect, applies
// a list of parameter ids and values, calls Update once after them, and then repeats a copy of the
// input followed by one Process call. The small functions at the end differ only in the effect
// type, its parameters and, for the compressor, a constructor argument.
constexpr int kFrames = 256;

template <class E, class... Args>
void RunEffect(benchmark::State& state, std::initializer_list<std::pair<uint32_t, float>> params, Args... args) {
    Memory::SetHooks(&std::malloc, &std::free);
    E* effect = CreateObject<E>(args...);
    for (const auto& [id, value] : params) {
        effect->SetParameter(id, value, 0.0f);
    }
    effect->Update(0.0f);
    std::vector<float> input(kFrames * 8);
    for (size_t k = 0; k < input.size(); ++k) {
        // The samples are interleaved, so k / 8 is the frame and k % 8 the lane: k = 17 is frame
        // 2, lane 1. The lanes carry the same sine, each 0.01 above the one before, up to 0.07 for
        // lane 7.
        input[k] = 0.5f * std::sin(0.03f * static_cast<float>(k / 8)) + 0.01f * static_cast<float>(k % 8);
    }
    std::vector<float> block(input.size());
    for (auto _ : state) {
        // Starts each pass from the same signal, since Process is handed a writable block and its
        // output would otherwise become the next input. The copy of 2048 floats is part of the
        // measured time, but the sizes are equal, so it allocates nothing.
        block = input;
        const Driver::Core::ProcessBlock pb{block.data(), kFrames, 8};
        effect->Process(&pb);
        benchmark::DoNotOptimize(block.data());
    }
    DestroyObject(effect);
}

// Parameters are given as plain numbers here and below, so they must be kept in step with the ids
// that the effect classes use.
void BM_MultichannelFader(benchmark::State& s) { RunEffect<Driver::MultichannelFader>(s, {{0x0C00, 0.5f}, {0x0C01, 0.5f}}); }
void BM_WahWah(benchmark::State& s) { RunEffect<Driver::WahWah>(s, {{0x0E02, 2.0f}, {0x0E03, 0.5f}, {0x0E07, 0.5f}}); }
void BM_Compressor(benchmark::State& s) {
    RunEffect<Driver::Compressor>(s, {{0x0100, -12.0f}, {0x0101, 0.3f}, {0x0104, 5.0f}, {0x0105, 50.0f}}, 48000.0f);
}
void BM_HilbertFilter(benchmark::State& s) { RunEffect<Driver::HilbertFilter>(s, {{0x0700, 300.0f}}); }
void BM_GranularPitchShift(benchmark::State& s) { RunEffect<Driver::GranularPitchShift>(s, {{0x0600, 1.5f}}); }
void BM_FourierAnalysis(benchmark::State& s) { RunEffect<Driver::FourierAnalysis>(s, {{0x0800, 256.0f}}); }
void BM_SurroundEarlyReflection(benchmark::State& s) { RunEffect<Driver::SurroundEarlyReflection>(s, {{0x0902, 1.0f}}); }
void BM_HeliumVoiceChanger(benchmark::State& s) { RunEffect<Driver::HeliumVoiceChanger>(s, {{0x0D00, 1.5f}}); }

BENCHMARK(BM_MultichannelFader);
BENCHMARK(BM_WahWah);
BENCHMARK(BM_Compressor);
BENCHMARK(BM_HilbertFilter);
BENCHMARK(BM_GranularPitchShift);
BENCHMARK(BM_FourierAnalysis);
BENCHMARK(BM_SurroundEarlyReflection);
BENCHMARK(BM_HeliumVoiceChanger);

}  // namespace
