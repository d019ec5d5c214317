// Sixteen HCA inputs into eight outputs: the HCA mixer (lines summed, one
// inverse transform per output) against sixteen separate decodes, each with
// its own transform, summed into the outputs with the same gains.
#include "sound/hca/HcaMixer.h"
// The streams are made by the test encoder.
#include "tests/support/HcaWriter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

using namespace TAVO::Sd::Hca;

namespace {

// Compares two ways of bringing sixteen mono HCA streams into eight output lanes. Inputs owns the
// streams, the decoders and their read positions, and both benchmarks drive it alike: Feed loads a
// block into each decoder that is empty, then one step is mixed or decoded. When a stream runs
// out, Restart creates the decoders again while the clock is paused. The mixer is built from those
// decoder pointers, so it has to be rebuilt after each Restart.
constexpr int kInputs = 16;
constexpr int kOutputs = 8;

struct Inputs {
    // The flag goes into both the work size query and HCADecoder_Create, which must agree. The
    // mixer run asks for spectrum-only decoders, the separate run for ones that deliver finished
    // samples.
    explicit Inputs(bool spectrumOnly) {
        for (int i = 0; i < kInputs; ++i) {
            streams.push_back(hcafixture::EncodeHca({hcafixture::Sine(48000, 110.0 * (i + 1), 48000, 0.05)}, 48000));
        }
        HCAMixer_Initialize();
        // One size serves the whole set, which relies on the sixteen streams having the block size
        // of the first.
        const size_t size = HCADecoder_GetWorkSize(1, spectrumOnly ? 1 : 0) + static_cast<size_t>(streams[0].blockSize);
        work.assign(kInputs, std::vector<uint64_t>(size / 8 + 1));
        workSize = size;
        decoders.assign(kInputs, nullptr);
        positions.assign(kInputs, 0);
        this->spectrumOnly = spectrumOnly;
        Restart();
    }
    // Pairs with HCAMixer_Initialize in the constructor, so the decoders and a mixer built on them
    // are to be used only while this object lives.
    ~Inputs() { HCAMixer_Finalize(); }

    // Creates the decoders in the memory they already occupy, so handles taken earlier, among them
    // those given to a mixer, must not be used afterwards. Each position ends up just past the
    // header, where the first block begins.
    void Restart() {
        for (int i = 0; i < kInputs; ++i) {
            HCADecoder_Create(1, spectrumOnly ? 1 : 0, work[i].data(), workSize, &decoders[i]);
            size_t consumed = 0;
            HCADecoder_DecodeHeader(decoders[i], streams[i].bytes.data(), streams[i].bytes.size(), nullptr, 0,
                                    &consumed);
            positions[i] = consumed;
        }
    }
    // Loads blocks where needed; false once an input has run out.
    bool Feed() {
        for (int i = 0; i < kInputs; ++i) {
            int empty = 0;
            HCADecoder_IsDataEmpty(decoders[i], &empty);
            if (empty == 0) {
                continue;
            }
            const std::vector<uint8_t>& bytes = streams[i].bytes;
            size_t consumed = 0;
            if (positions[i] >= bytes.size() ||
                HCADecoder_SetFrameData(decoders[i], bytes.data() + positions[i], bytes.size() - positions[i], nullptr,
                                        0, &consumed) != kHcaOk) {
                // Inputs before this one may already have moved on and those after it have not
                // been looked at, so the caller has to restart the whole set before it decodes
                // again.
                return false;
            }
            positions[i] += consumed;
        }
        return true;
    }

    std::vector<hcafixture::HcaStream> streams;
    std::vector<std::vector<uint64_t>> work;
    size_t workSize = 0;
    std::vector<HCADecoder*> decoders;
    std::vector<size_t> positions;
    bool spectrumOnly = false;
};

float Gain(int input, int output) {
    // The gain runs from 0.1 to 0.3 in steps of 0.05. Input 7 into output 6 gives 13 % 5 = 3,
    // hence 0.25.
    return 0.1f + 0.05f * static_cast<float>((input + output) % 5);
}

void HcaMixerSixteenInputs(benchmark::State& state) {
    Inputs inputs(true);
    const size_t size = HCAMixer_GetWorkSize(kInputs, 1, kOutputs);
    std::vector<uint64_t> work(size / 8 + 1);
    std::vector<float> planar(kOutputs * kHcaLines);
    float* outputs[kOutputs];
    for (int o = 0; o < kOutputs; ++o) {
        outputs[o] = planar.data() + o * kHcaLines;
    }
    // Reuses one work buffer for each mixer and reads inputs.decoders at the time of the call,
    // which is why it must run after Restart and not before.
    auto build = [&]() {
        HCAMixer* mixer = nullptr;
        HCAMixer_Create(kInputs, 1, kOutputs, work.data(), size, &mixer);
        for (int i = 0; i < kInputs; ++i) {
            HCAMixerSlot* slot = nullptr;
            HCAMixer_CreateVoice(mixer, inputs.decoders[i], &slot);
            for (int o = 0; o < kOutputs; ++o) {
                HCAMixer_SetSendLevel(slot, 0, o, Gain(i, o));
            }
        }
        return mixer;
    };
    HCAMixer* mixer = build();
    int64_t steps = 0;
    for (auto _ : state) {
        if (!inputs.Feed()) {
            state.PauseTiming();
            inputs.Restart();
            mixer = build();
            // Restart reads only the headers, so the first blocks have to be loaded here or the
            // next mix would have no data.
            inputs.Feed();
            state.ResumeTiming();
        }
        int samples = 0;
        HCAMixer_Mix(mixer, outputs, kOutputs, kHcaLines, &samples);
        benchmark::DoNotOptimize(planar.data());
        ++steps;
    }
    state.counters["steps/s"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
}
BENCHMARK(HcaMixerSixteenInputs);

void SixteenSeparateVoices(benchmark::State& state) {
    Inputs inputs(false);
    std::vector<float> planar(kOutputs * kHcaLines);
    std::vector<float> decoded(kHcaLines);
    // The decode call takes an array of lane pointers, so the single mono lane is wrapped in an
    // array of one.
    float* one[1] = {decoded.data()};
    int64_t steps = 0;
    for (auto _ : state) {
        if (!inputs.Feed()) {
            state.PauseTiming();
            inputs.Restart();
            inputs.Feed();
            state.ResumeTiming();
        }
        // The loops below add to the outputs, so without this each step would pile up on the one
        // before.
        std::fill(planar.begin(), planar.end(), 0.0f);
        for (int i = 0; i < kInputs; ++i) {
            int samples = 0;
            HCADecoder_DecodeBlockFloat32(inputs.decoders[i], one, 1, kHcaLines, &samples);
            for (int o = 0; o < kOutputs; ++o) {
                const float g = Gain(i, o);
                float* out = planar.data() + o * kHcaLines;
                // A step makes 16 * 8 = 128 of these passes, and they belong in the measured time
                // because the mixer's call includes its own summing.
                for (int s = 0; s < samples; ++s) {
                    out[s] += decoded[s] * g;
                }
            }
        }
        benchmark::DoNotOptimize(planar.data());
        ++steps;
    }
    state.counters["steps/s"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
}
BENCHMARK(SixteenSeparateVoices);

}  // namespace
