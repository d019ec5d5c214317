// MS-ADPCM decoding throughput beside the HCA and Ogg Vorbis rows
// (bench/sound/hca): one second of mono or stereo material in blocks of the
// usual size, decoded block by block into 16-bit samples. audio_seconds/s is
// how many times faster than playback it decodes.
#include "sound/mixer/voice/VoiceMsAdpcm.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

using namespace TAVO::Sd::Driver;

namespace {

constexpr int kMaterialRate = 48000;
constexpr int kBlockAlignPerChannel = 512;  // bytes of one channel's share of a block
constexpr int kPredictors = 7;              // the standard coefficient pairs
constexpr int kStartDelta = 16;

// One second of blocks whose headers walk through the predictors and whose
// nibbles come from a small linear congruential sequence, so every step of
// the decoder's table runs.
std::vector<uint8_t> material(int channels, int blockAlign, int samplesPerBlock) {
    const int blocks = (kMaterialRate + samplesPerBlock - 1) / samplesPerBlock;
    std::vector<uint8_t> bytes(static_cast<size_t>(blocks) * static_cast<size_t>(blockAlign));
    uint32_t seed = 0x2545F491u;
    for (int b = 0; b < blocks; ++b) {
        uint8_t* block = bytes.data() + static_cast<size_t>(b) * static_cast<size_t>(blockAlign);
        size_t at = 0;
        for (int c = 0; c < channels; ++c) block[at++] = static_cast<uint8_t>((b + c) % kPredictors);
        for (int field = 0; field < 3; ++field) {  // delta, then the two first samples
            for (int c = 0; c < channels; ++c) {
                const int value = field == 0 ? kStartDelta : 0;
                block[at++] = static_cast<uint8_t>(value);
                block[at++] = static_cast<uint8_t>(value >> 8);
            }
        }
        for (; at < static_cast<size_t>(blockAlign); ++at) {
            seed = seed * 1664525u + 1013904223u;
            block[at] = static_cast<uint8_t>(seed >> 24);
        }
    }
    return bytes;
}

void BM_MsAdpcmDecode(benchmark::State& state) {
    const int channels = static_cast<int>(state.range(0));
    const int blockAlign = kBlockAlignPerChannel * channels;
    const int samplesPerBlock = MsAdpcmSamplesPerBlock(blockAlign, channels);
    const std::vector<uint8_t> input = material(channels, blockAlign, samplesPerBlock);
    const size_t blocks = input.size() / static_cast<size_t>(blockAlign);
    std::vector<int16_t> output(blocks * static_cast<size_t>(samplesPerBlock) * static_cast<size_t>(channels));
    int64_t produced = 0;
    for (auto _ : state) {
        const MsAdpcmResult result =
            DecodeMsAdpcmBlocks(input.data(), input.size(), blockAlign, channels, output.data(), output.size() * 2);
        if (result.failed) {
            state.SkipWithError("a block did not decode");
            return;
        }
        produced += static_cast<int64_t>(result.bytesProduced / 2 / static_cast<size_t>(channels));
        benchmark::DoNotOptimize(output.data());
    }
    const auto samples = static_cast<double>(produced);
    state.counters["samples/s/channel"] = benchmark::Counter(samples, benchmark::Counter::kIsRate);
    state.counters["audio_seconds"] = benchmark::Counter(samples / kMaterialRate, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MsAdpcmDecode)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
