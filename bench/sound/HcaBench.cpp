// HCA decoding throughput: samples per second per channel, with and without
// the inverse transform.
#include "sound/engine/hca/HcaDecoder.h"
// The streams are made by the test encoder.
#include "tests/support/HcaWriter.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace TAVO::Sd::Hca;

namespace {

// Encodes one second of sine per channel, then decodes the whole stream once per iteration, either
// to float samples or only to the spectrum. The encoding and the buffers are outside the timed
// loop, while creating the decoder and reading the header are inside it. The inner loop asks for
// the end of the region first, feeds a frame only when the decoder is empty, and then decodes one
// block.
void decodeStream(benchmark::State& state, bool spectrumOnly) {
    const int channels = static_cast<int>(state.range(0));
    std::vector<std::vector<float>> input;
    for (int c = 0; c < channels; ++c) {
        // Each channel gets its own tone, 220 Hz times its number: channel 8 carries 1760 Hz.
        input.push_back(hcafixture::Sine(48000, 220.0 * (c + 1), 48000, 0.5));
    }
    const hcafixture::HcaStream stream = hcafixture::EncodeHca(input, 48000);
    HCADecoder_Initialize();
    const size_t workSize = HCADecoder_GetWorkSize(channels, spectrumOnly ? 1 : 0) + 0x10000;
    // Using uint64_t gives the work area 8-byte alignment, and the + 1 covers the division's
    // remainder: 100 bytes would need 12.5 words and get 13.
    std::vector<uint64_t> work(workSize / 8 + 1);
    std::vector<float> planar(static_cast<size_t>(channels) * kHcaLines);
    std::vector<float*> outputs;
    for (int c = 0; c < channels; ++c) {
        // These pointers lead into planar, which must not be resized afterwards. The channels lie
        // kHcaLines floats apart, the same length the float decode is given.
        outputs.push_back(planar.data() + static_cast<size_t>(c) * kHcaLines);
    }
    int64_t produced = 0;
    for (auto _ : state) {
        HCADecoder* decoder = nullptr;
        HCADecoder_Create(channels, spectrumOnly ? 1 : 0, work.data(), workSize, &decoder);
        size_t consumed = 0;
        HCADecoder_DecodeHeader(decoder, stream.bytes.data(), stream.bytes.size(), nullptr, 0, &consumed);
        HCADecoder_SetDecodeRegion(decoder, 0, static_cast<int64_t>(stream.blockCount) * kHcaSamplesPerBlock);
        // Here consumed is the header's length, so position starts at the first frame. Later calls
        // reuse it for the length of the frame just taken.
        size_t position = consumed;
        for (;;) {
            int end = 0;
            HCADecoder_IsEndOfDecodeRegion(decoder, &end);
            if (end != 0) {
                break;
            }
            int empty = 0;
            HCADecoder_IsDataEmpty(decoder, &empty);
            if (empty != 0 && HCADecoder_SetFrameData(decoder, stream.bytes.data() + position,
                                                      stream.bytes.size() - position, nullptr, 0, &consumed) == kHcaOk) {
                position += consumed;
            }
            int samples = 0;
            if (spectrumOnly) {
                HCADecoder_DecodeBlockSpectrum(decoder, &samples);
            } else {
                HCADecoder_DecodeBlockFloat32(decoder, outputs.data(), channels, kHcaLines, &samples);
            }
            // Counts a block's samples once, not once per channel, which is what makes the rate
            // below a per-channel one.
            produced += samples;
        }
        benchmark::DoNotOptimize(planar.data());
    }
    state.counters["samples/s/channel"] = benchmark::Counter(static_cast<double>(produced), benchmark::Counter::kIsRate);
}

void BM_HcaDecodeFloat(benchmark::State& state) { decodeStream(state, false); }
void BM_HcaDecodeSpectrum(benchmark::State& state) { decodeStream(state, true); }

}  // namespace

BENCHMARK(BM_HcaDecodeFloat)->Arg(1)->Arg(2)->Arg(8);
BENCHMARK(BM_HcaDecodeSpectrum)->Arg(1)->Arg(2)->Arg(8);
