// HCA decoding throughput: samples per second per channel, with and without
// the inverse transform, and beside it the Ogg Vorbis decoder on a stream of
// the same length, rate and channels. audio_seconds/s is how many times faster
// than playback each decodes.
#include "sound/hca/HcaDecoder.h"
// The HCA streams are made by the test encoder, the Ogg Vorbis ones by the
// system's oggenc (Debian vorbis-tools, installed by scripts/install-deps).
#include "tests/support/HcaWriter.h"
#include "tests/support/ScratchFolder.h"

#include <benchmark/benchmark.h>
#include <tremor/ivorbisfile.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using namespace TAVO::Sd::Hca;

namespace {

// Decodes one second of generated tones over and over and reports how fast samples come out. The
// HCA rows share decodeStream, which encodes before the timed loop and then, in each iteration,
// creates a decoder, reads the header and feeds blocks until the decode region ends. The Vorbis
// row encodes the same tones through an external command and reads the result from memory through
// a callback. Both paths count samples per channel and hand the total to countRates, so their
// figures compare directly.
constexpr int kRate = 48000;
constexpr size_t kLength = 48000;  // one second

std::vector<std::vector<float>> tones(int channels) {
    std::vector<std::vector<float>> input;
    for (int c = 0; c < channels; ++c) {
        // Each channel gets its own multiple of 220, from 220 up to 1760 with eight channels, so
        // the lanes differ.
        input.push_back(hcafixture::Sine(kLength, 220.0 * (c + 1), kRate, 0.5));
    }
    return input;
}

// Takes samples per channel, not the sum over channels. kIsRate divides by the measured time when
// the report is made: 96000 samples in one second give 96000 samples/s/channel and 96000 / 48000 =
// 2 audio seconds.
void countRates(benchmark::State& state, int64_t produced) {
    const auto samples = static_cast<double>(produced);
    state.counters["samples/s/channel"] = benchmark::Counter(samples, benchmark::Counter::kIsRate);
    state.counters["audio_seconds"] = benchmark::Counter(samples / kRate, benchmark::Counter::kIsRate);
}

void decodeStream(benchmark::State& state, bool spectrumOnly) {
    const int channels = static_cast<int>(state.range(0));
    const hcafixture::HcaStream stream = hcafixture::EncodeHca(tones(channels), kRate);
    HCADecoder_Initialize();
    const size_t workSize = HCADecoder_GetWorkSize(channels, spectrumOnly ? 1 : 0) + 0x10000;
    // Elements of uint64_t keep the memory aligned to 8 bytes. The division rounds down, so the
    // extra element makes sure that at least workSize bytes are there.
    std::vector<uint64_t> work(workSize / 8 + 1);
    std::vector<float> planar(static_cast<size_t>(channels) * kHcaLines);
    std::vector<float*> outputs;
    for (int c = 0; c < channels; ++c) {
        // Lane c starts c * kHcaLines floats into the shared buffer, which matches the capacity of
        // kHcaLines per lane passed to the decode call.
        outputs.push_back(planar.data() + static_cast<size_t>(c) * kHcaLines);
    }
    int64_t produced = 0;
    for (auto _ : state) {
        // The decoder is built again over the same work memory in each iteration, so its creation
        // and the header parsing are part of the measured time.
        HCADecoder* decoder = nullptr;
        HCADecoder_Create(channels, spectrumOnly ? 1 : 0, work.data(), workSize, &decoder);
        size_t consumed = 0;
        HCADecoder_DecodeHeader(decoder, stream.bytes.data(), stream.bytes.size(), nullptr, 0, &consumed);
        // The region spans whole blocks, so the number of samples decoded can exceed kLength when
        // the last block is only partly filled.
        HCADecoder_SetDecodeRegion(decoder, 0, static_cast<int64_t>(stream.blockCount) * kHcaSamplesPerBlock);
        size_t position = consumed;
        // The order matters: test for the end, load a block if the decoder is empty, then decode
        // one step. When a block holds several steps, the passes in between skip the load, and
        // position moves only after SetFrameData has accepted a block.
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
            produced += samples;
        }
        benchmark::DoNotOptimize(planar.data());
    }
    countRates(state, produced);
}

void BM_HcaDecodeFloat(benchmark::State& state) { decodeStream(state, false); }
void BM_HcaDecodeSpectrum(benchmark::State& state) { decodeStream(state, true); }

// The same tones as interleaved 16-bit samples, encoded by oggenc at
// quality 6; empty when the encoder failed.
std::vector<uint8_t> encodeVorbis(int channels) {
    const std::vector<std::vector<float>> input = tones(channels);
    std::vector<uint8_t> raw;
    for (size_t i = 0; i < kLength; ++i) {
        for (const std::vector<float>& lane : input) {
            // A sample of 0.5 gives 16383.5, which lround takes to 16384. The low byte goes out
            // first, the order oggenc assumes for raw input by default, and the inner loop over
            // lanes interleaves the channels.
            const auto s = static_cast<int16_t>(std::lround(lane[i] * 32767.0f));
            raw.push_back(static_cast<uint8_t>(s & 0xFF));
            raw.push_back(static_cast<uint8_t>((s >> 8) & 0xFF));
        }
    }
    testsupport::ScratchFolder folder;
    folder.write("tones.raw", raw);
    // Raw input has no header, so sample width, channel count and rate must be given here and must
    // match what was written above. The quotes keep a path with spaces in one piece.
    const std::string command = "oggenc --quiet -r -B 16 -C " + std::to_string(channels) + " -R " +
                                std::to_string(kRate) + " -q 6 -o '" + folder.path() + "tones.ogg' '" +
                                folder.path() + "tones.raw'";
    if (std::system(command.c_str()) != 0) {
        return {};
    }
    return folder.read("tones.ogg");
}

struct MemoryStream {
    const std::vector<uint8_t>* bytes;
    size_t offset;
};

// Follows the contract of fread: the result counts whole items, and 0 means the end of the data.
// With 10 bytes left and a request for 10 items of 4 bytes, min(10, 40) / 4 gives 2, so 8 bytes
// are copied and the offset moves by 8. A size of 0 is answered before the division.
size_t readMemory(void* destination, size_t size, size_t count, void* source) {
    auto* stream = static_cast<MemoryStream*>(source);
    const size_t left = stream->bytes->size() - stream->offset;
    const size_t n = size == 0 ? 0 : (left < size * count ? left : size * count) / size;
    std::memcpy(destination, stream->bytes->data() + stream->offset, n * size);
    stream->offset += n * size;
    return n;
}

void BM_VorbisDecode(benchmark::State& state) {
    const int channels = static_cast<int>(state.range(0));
    const std::vector<uint8_t> ogg = encodeVorbis(channels);
    if (ogg.empty()) {
        state.SkipWithError("oggenc (Debian vorbis-tools) failed");
        return;
    }
    // The zeroed struct leaves close_func null, so ov_clear does not try to release the
    // MemoryStream, which lives on the stack.
    ov_callbacks callbacks{};
    callbacks.read_func = &readMemory;  // no seek: the stream is read once through
    std::vector<char> pcm(4096);
    int64_t produced = 0;
    for (auto _ : state) {
        MemoryStream stream{&ogg, 0};
        OggVorbis_File file;
        if (ov_open_callbacks(&stream, &file, nullptr, 0, callbacks) != 0) {
            state.SkipWithError("the encoded stream does not open");
            return;
        }
        int section = 0;
        long n;
        while ((n = ov_read(&file, pcm.data(), static_cast<int>(pcm.size()), &section)) > 0) {
            // ov_read returns bytes of interleaved 16-bit samples, so 4096 bytes count as 1024
            // samples per channel in stereo and 256 with eight channels.
            produced += n / (2 * channels);
        }
        ov_clear(&file);
        benchmark::DoNotOptimize(pcm.data());
    }
    countRates(state, produced);
}

}  // namespace

BENCHMARK(BM_HcaDecodeFloat)->Arg(1)->Arg(2)->Arg(8);
BENCHMARK(BM_VorbisDecode)->Arg(1)->Arg(2)->Arg(8);
BENCHMARK(BM_HcaDecodeSpectrum)->Arg(1)->Arg(2)->Arg(8);
