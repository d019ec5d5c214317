// The HCA codec of a voice: the decoder in its work area, the decode
// region (the whole material, or up to the loop end and then the HCA
// stream's loop region again and again), and the two ways of use: steps of
// 128 interleaved float frames for the voice's own core voice, or blocks
// handed to the decoder for the HCA mixer, which takes its lines. Blocks
// come from the material in memory or from the voice's audio stream.
#pragma once

#include "sound/mixer/voice/VoiceCodec.h"

#include <cstddef>
#include <cstdint>

namespace TAVO::Sd::Hca {
struct HCADecoder;
}

namespace TAVO::Sd::Driver {

class VoiceHca final : public VoiceCodec {
public:
    enum OpenResult { kOpenReady, kOpenNothing, kOpenFailed };

    struct OpenParam {
        int channels = 0;
        const uint8_t* header = nullptr;  // the HCA header held in the extra data
        size_t headerSize = 0;
        int blockSize = 0;  // bytes per block as the extra data gives it
        bool spectrumOnly = false;  // the HCA mixer takes the lines, no transform
        uint32_t sampleRate = 0;
        float startTime = 0.0f;
        // 0 or more: the first sample itself, in place of the start time
        // (a stream that has moved there already delivers its block).
        int64_t startSample = -1;
        bool looping = false;
        uint32_t loopStart = 0;  // the material's loop, samples
        uint32_t loopEnd = 0;
    };

    // The work area the voice gives the decoder: the decoder's records for
    // this many channels and a block buffer that holds blockSize bytes.
    static size_t GetWorkSize(int channels, int blockSize, bool spectrumOnly);

    VoiceHca() = default;
    ~VoiceHca() override;

    uint32_t GetSampleBytes() const override { return 4; }
    // Also decides whether the material plays through the HCA mixer.
    SetupResult SetUp(const VoiceSource& source, float startTime, uint32_t* samplePosition) override;
    Buffer Fill(const VoiceSource& source) override;
    // True when the HCA mixer feeds on this decoder (no core voice, no ring).
    bool UsesMixer() const { return usesMixer_; }

    // Sets up the decoder and applies the start time: the first byte of
    // data to hand over and the first sample position.
    OpenResult Open(const OpenParam& param, size_t* readOffset, uint32_t* samplePosition);

    // Decodes the next non-empty step into `out` (frames of `channels`
    // floats, room for 128); the number of frames, 0 once the data is used
    // up (then *finished is set) or while the stream has no whole block.
    // The source's loop flag may change between calls.
    int DecodeStep(const VoiceSource& source, float* out, bool* finished);

    // The HCA mixer's feeding: starts the loop again or marks the end when
    // the region is done, and hands the next block over when the decoder
    // has none. True when the decoder has run dry with `*finished` set.
    bool Feed(const VoiceSource& source, bool* finished);

    ::TAVO::Sd::Hca::HCADecoder* GetDecoder() const { return decoder_; }
    size_t GetWorkAreaSize() const { return workSize_; }

private:
    enum LoadResult { kLoaded, kWait, kNoData, kLoadFailed };
    // Region done: the loop starts again (true) or the data has ended.
    bool RestartLoop(const VoiceSource& source);
    // Hands the decoder the next block: from memory at the read offset
    // (kNoData once no bytes are left), or from the stream (kWait while it
    // holds no whole block, kLoadFailed when the decoder refuses it).
    LoadResult LoadBlock(const VoiceSource& source);
    LoadResult LoadStreamBlock(AudioStream& stream);

    void* workArea_ = nullptr;
    size_t workSize_ = 0;
    ::TAVO::Sd::Hca::HCADecoder* decoder_ = nullptr;
    float* channelBuffers_ = nullptr;  // channels x 128 floats, direct decoding only
    int channels_ = 0;
    int blockSize_ = 0;
    int32_t loopStartBlock_ = 0;
    int32_t loopSkip_ = 0;
    int64_t loopCount_ = 0;
    bool usesMixer_ = false;
};

}  // namespace TAVO::Sd::Driver
