#include "sound/mixer/voice/VoiceHca.h"

#include "sound/engine/Log.h"
#include "sound/engine/objects/AudioStream.h"
#include "sound/engine/support/Memory.h"
#include "sound/hca/HcaDecoder.h"
#include "sound/hca/HcaMixerVoice.h"

#include <algorithm>
#include <cstring>

namespace TAVO::Sd::Driver {

namespace Lib = ::TAVO::Sd::Hca;

namespace {

constexpr int kCategory = 5;
constexpr int kBlockSamples = Lib::kHcaSamplesPerBlock;
// A step decodes at most one subframe or loads one block; no material
// needs more rounds than this to yield a step (the largest start skip is
// 65535 + 1023 samples).
constexpr int kMaxRounds = 1 << 16;

}  // namespace

size_t VoiceHca::GetWorkSize(int channels, int blockSize, bool spectrumOnly) {
    const size_t records = Lib::HCADecoder_GetWorkSize(channels, spectrumOnly ? 1 : 0);
    if (records == 0) {
        return 0;
    }
    // The records come with the smallest block buffer; a larger block
    // widens it.
    const size_t smallest = 512 * static_cast<size_t>(channels) + 96;
    const size_t block = blockSize > 0 ? static_cast<size_t>(blockSize) : 0;
    return records + (block > smallest ? block - smallest : 0);
}

VoiceHca::~VoiceHca() {
    if (decoder_ != nullptr) {
        Lib::HCADecoder_Destroy(decoder_);
        decoder_ = nullptr;
    }
    Memory::FreeAligned(workArea_);
    Memory::FreeAligned(channelBuffers_);
}

VoiceCodec::SetupResult VoiceHca::SetUp(const VoiceSource& source, float startTime, uint32_t* samplePosition) {
    const AudioBinaryFile::Material& material = *source.material;
    const auto extra = material.GetHCAExtraData();
    const RecordView extraData = material.GetExtraData();
    const auto headerOffset = static_cast<size_t>(extra.GetHeaderOffset());
    const auto headerSize = static_cast<size_t>(extra.GetHeaderSize());
    if (extra.IsNull() || extraData.IsNull() || headerOffset + headerSize > extraData.Size() ||
        headerOffset + headerSize > material.GetExtraDataSize()) {
        VONA_LOG_ERROR("Voice::Initialize failed broken material!!! material.GetNumber() = %d", material.GetNumber());
        return kSetupFailed;
    }
    if (extra.IsScrambled() && source.stream == nullptr) {
        // The engine's unscramble table is not part of this program: such
        // data is refused rather than played as noise.
        VONA_LOG_ERROR("Voice::Initialize failed scrambled material!!! material.GetNumber() = %d",
                       material.GetNumber());
        return kSetupFailed;
    }
    // Without a running HCA mixer the material plays on a core voice of
    // its own.
    usesMixer_ = extra.UsesMixer() && Hca::HCAMixerVoice::GetInstance() != nullptr;

    OpenParam open;
    open.channels = source.channels;
    open.header = extraData.Data() + headerOffset;
    open.headerSize = headerSize;
    open.blockSize = extra.GetBlockSize();
    open.spectrumOnly = usesMixer_;
    open.sampleRate = material.GetSampleRate();
    open.startTime = startTime;
    if (source.stream != nullptr) {
        // The stream has moved to the block of its seek sample.
        open.startSample = source.stream->IsSeekPending() ? source.stream->GetSeekSample() : 0;
    }
    open.looping = source.looping;
    open.loopStart = material.GetLoopStart();
    open.loopEnd = material.GetLoopEnd();
    size_t memoryOffset = 0;
    size_t* readOffset = source.readOffset != nullptr ? source.readOffset : &memoryOffset;
    switch (Open(open, readOffset, samplePosition)) {
    case kOpenFailed:
        return kSetupFailed;
    case kOpenNothing:
        return kSetupNothing;
    case kOpenReady:
        break;
    }
    if (usesMixer_) {
        return kSetupReady;
    }
    const size_t frameBytes = static_cast<size_t>(source.channels) * sizeof(float);
    return AllocateRing(frameBytes * Lib::kHcaLines) ? kSetupReady : kSetupFailed;
}

VoiceCodec::Buffer VoiceHca::Fill(const VoiceSource& source) {
    auto* out = reinterpret_cast<float*>(RingBuffer());
    Buffer buffer;
    const int frames = DecodeStep(source, out, &buffer.finished);
    if (frames <= 0) {
        return buffer;
    }
    TurnRing();
    buffer.data = out;
    buffer.bytes = static_cast<uint32_t>(frames) * static_cast<uint32_t>(source.channels) * 4u;
    return buffer;
}

VoiceHca::OpenResult VoiceHca::Open(const OpenParam& p, size_t* readOffset, uint32_t* samplePosition) {
    channels_ = p.channels;
    workSize_ = GetWorkSize(p.channels, p.blockSize, p.spectrumOnly);
    if (workSize_ == 0) {
        VONA_LOG_ERROR("Voice::Initialize failed no support format!!! %d", 7);
        return kOpenFailed;
    }
    workArea_ = Memory::AllocateAligned(16, workSize_, kCategory);
    if (!p.spectrumOnly) {
        const size_t bytes = sizeof(float) * Lib::kHcaLines * static_cast<size_t>(p.channels);
        channelBuffers_ = static_cast<float*>(Memory::AllocateAligned(16, bytes, kCategory));
    }
    if (workArea_ == nullptr || (!p.spectrumOnly && channelBuffers_ == nullptr)) {
        VONA_LOG_ERROR("Voice::Initialize memory allocate failed");
        return kOpenFailed;
    }
    int result = Lib::HCADecoder_Create(p.channels, p.spectrumOnly ? 1 : 0, workArea_, workSize_, &decoder_);
    if (result != Lib::kHcaOk) {
        decoder_ = nullptr;
        VONA_LOG_ERROR("HCADecoder_Create error !! %d", result);
        return kOpenFailed;
    }
    size_t consumed = 0;
    result = Lib::HCADecoder_DecodeHeader(decoder_, p.header, p.headerSize, nullptr, 0, &consumed);
    if (result != Lib::kHcaOk) {
        VONA_LOG_ERROR("HCADecoder_DecodeHeader error !! %d", result);
        return kOpenFailed;
    }
    int32_t channels = 0;
    int32_t rate = 0;
    int32_t cipher = 0;
    Lib::HCADecoder_GetFormat(decoder_, &channels, &rate, &cipher);
    if (channels != p.channels) {
        VONA_LOG_ERROR("Voice::Initialize failed HCA stream has %d channels, material %d!!!", channels, p.channels);
        return kOpenFailed;
    }
    if (cipher != 0) {
        // Scrambled blocks need a substitution table, and none is built in:
        // refused rather than played as noise.
        VONA_LOG_ERROR("Voice::Initialize failed scrambled HCA stream (cipher %d) without a table!!!", cipher);
        return kOpenFailed;
    }
    blockSize_ = decoder_->blockSize;
    int32_t blocks = 0;
    int32_t inserted = 0;
    int32_t appended = 0;
    result = Lib::HCADecoder_GetFrameSequenceInfo(decoder_, &blocks, &inserted, &appended);
    if (result != Lib::kHcaOk) {
        VONA_LOG_ERROR("HCADecoder_GetFrameSequenceInfo error !! %d", result);
        return kOpenFailed;
    }
    const int64_t d = inserted;
    const int64_t length = static_cast<int64_t>(blocks) * kBlockSamples - d - appended;

    int64_t position = 0;
    int64_t skip = d;
    *readOffset = 0;
    *samplePosition = 0;
    if (p.startSample > 0 || (p.startSample < 0 && p.startTime > 0.0f)) {
        const float product = static_cast<float>(p.sampleRate) * p.startTime;
        position = p.startSample >= 0 ? std::min<int64_t>(p.startSample, INT32_MAX)
                                      : (product >= 2147483647.0f ? INT32_MAX : static_cast<int32_t>(product));
        if (p.looping && position >= p.loopEnd) {
            position = p.loopStart + (position - p.loopStart) % (static_cast<int64_t>(p.loopEnd) - p.loopStart + 1);
        }
        if (!p.looping && position >= length) {
            return kOpenNothing;
        }
        const int64_t j = d + position;
        *readOffset = static_cast<size_t>(j / kBlockSamples) * static_cast<size_t>(blockSize_);
        skip = j % kBlockSamples;
        *samplePosition = static_cast<uint32_t>(position);
    }

    int32_t loopEndBlock = 0;
    int32_t dropped = 0;
    Lib::HCADecoder_GetLoopInfo(decoder_, &loopStartBlock_, &loopSkip_, &loopEndBlock, &dropped);
    loopCount_ = (static_cast<int64_t>(loopEndBlock) - loopStartBlock_ + 1) * kBlockSamples - loopSkip_ - dropped;
    int64_t loopEndSample = (static_cast<int64_t>(loopEndBlock) + 1) * kBlockSamples - dropped;
    if (p.looping && loopCount_ <= 0) {
        // A stream without a loop of its own loops over the material's loop
        // points instead of over nothing.
        const int64_t start = d + p.loopStart;
        loopStartBlock_ = static_cast<int32_t>(start / kBlockSamples);
        loopSkip_ = static_cast<int32_t>(start % kBlockSamples);
        loopCount_ = static_cast<int64_t>(p.loopEnd) - p.loopStart + 1;
        loopEndSample = d + p.loopEnd + 1;
    }
    int64_t count = p.looping ? loopEndSample - d - position : length - position;
    if (count < 0) {
        count = 0;
    }
    result = Lib::HCADecoder_SetDecodeRegion(decoder_, skip, count);
    if (result != Lib::kHcaOk) {
        VONA_LOG_ERROR("HCADecoder_SetDecodeRegion error !! %d", result);
    }
    return kOpenReady;
}

bool VoiceHca::RestartLoop(const VoiceSource& source) {
    if (loopCount_ <= 0) {
        return false;
    }
    if (source.stream == nullptr) {
        *source.readOffset = static_cast<size_t>(loopStartBlock_) * static_cast<size_t>(blockSize_);
    }
    const int result = Lib::HCADecoder_SetDecodeRegion(decoder_, loopSkip_, loopCount_);
    if (result != Lib::kHcaOk) {
        VONA_LOG_ERROR("HCADecoder_SetDecodeRegion error !! %d", result);
        return false;
    }
    return true;
}

VoiceHca::LoadResult VoiceHca::LoadBlock(const VoiceSource& source) {
    if (source.stream != nullptr) {
        return LoadStreamBlock(*source.stream);
    }
    const uint8_t* data = source.data;
    const size_t size = source.dataSize;
    size_t* readOffset = source.readOffset;
    if (data == nullptr || *readOffset >= size) {
        return kNoData;
    }
    size_t consumed = 0;
    const int result =
        Lib::HCADecoder_SetFrameData(decoder_, data + *readOffset, size - *readOffset, nullptr, 0, &consumed);
    if (result == Lib::kHcaNeedMoreData || consumed == 0) {
        *readOffset = size;  // less than a block left: the data has ended
        return kNoData;
    }
    if (result != Lib::kHcaOk) {
        VONA_LOG_ERROR("HCADecoder_SetFrameData error !! %d", result);
    }
    *readOffset += consumed;
    return kLoaded;
}

VoiceHca::LoadResult VoiceHca::LoadStreamBlock(AudioStream& stream) {
    const int64_t readable = stream.GetReadableSize();
    if (readable < 1) {
        return kWait;
    }
    size_t consumed = 0;
    const int result = Lib::HCADecoder_SetFrameData(decoder_, stream.GetReadPointer(), static_cast<size_t>(readable),
                                                    nullptr, 0, &consumed);
    // The ring holds whole blocks: less than one readable is a block the
    // bank's reader has not finished yet.
    if (result == Lib::kHcaNeedMoreData) {
        return kWait;
    }
    stream.Consume(static_cast<int64_t>(consumed));
    stream.DiscardBuffered(static_cast<int64_t>(consumed));
    if (result != Lib::kHcaOk) {
        VONA_LOG_ERROR("HCADecoder_SetFrameData error !! %d", result);
        return kLoadFailed;
    }
    return consumed > 0 ? kLoaded : kWait;
}

int VoiceHca::DecodeStep(const VoiceSource& source, float* out, bool* finished) {
    const bool looping = source.looping;
    if (decoder_ == nullptr || channelBuffers_ == nullptr) {
        *finished = true;
        return 0;
    }
    float* outputs[Lib::kHcaMaxChannels] = {};
    for (int c = 0; c < channels_; ++c) {
        outputs[c] = channelBuffers_ + static_cast<size_t>(c) * Lib::kHcaLines;
    }
    for (int round = 0; round < kMaxRounds; ++round) {
        int end = 0;
        int result = Lib::HCADecoder_IsEndOfDecodeRegion(decoder_, &end);
        if (result != Lib::kHcaOk) {
            VONA_LOG_ERROR("HCADecoder_IsEndOfDecodeRegion error !! %d", result);
        }
        if (end != 0) {
            if (source.stream != nullptr) {
                source.stream->HandleLoop();
            }
            if (!(looping && RestartLoop(source))) {
                *finished = true;
                return 0;
            }
        }
        int empty = 0;
        result = Lib::HCADecoder_IsDataEmpty(decoder_, &empty);
        if (result != Lib::kHcaOk) {
            VONA_LOG_ERROR("HCADecoder_IsDataEmpty error !! %d", result);
        }
        if (empty != 0) {
            switch (LoadBlock(source)) {
            case kLoaded:
                continue;
            case kWait:
                return 0;  // the stream has no whole block yet
            case kNoData:
            case kLoadFailed:
                *finished = true;
                return 0;
            }
        }
        int frames = 0;
        result = Lib::HCADecoder_DecodeBlockFloat32(decoder_, outputs, channels_, Lib::kHcaLines, &frames);
        if (result != Lib::kHcaOk) {
            VONA_LOG_ERROR("HCADecoder_DecodeBlockFloat32 error !! %d", result);
            *finished = true;
            return 0;
        }
        if (frames <= 0) {
            continue;
        }
        const auto c = static_cast<size_t>(channels_);
        for (size_t ch = 0; ch < c; ++ch) {
            const float* lane = outputs[ch];
            for (size_t f = 0; f < static_cast<size_t>(frames); ++f) {
                out[f * c + ch] = lane[f];
            }
        }
        // The last step of a material that does not loop ends the data, so
        // no empty buffer has to follow it.
        int last = 0;
        if (!looping && Lib::HCADecoder_IsEndOfDecodeRegion(decoder_, &last) == Lib::kHcaOk && last != 0) {
            *finished = true;
        }
        return frames;
    }
    VONA_LOG_ERROR("HCA material yields no samples, ended");
    *finished = true;
    return 0;
}

bool VoiceHca::Feed(const VoiceSource& source, bool* finished) {
    const bool looping = source.looping;
    if (decoder_ == nullptr) {
        *finished = true;
        return true;
    }
    int end = 0;
    int result = Lib::HCADecoder_IsEndOfDecodeRegion(decoder_, &end);
    if (result != Lib::kHcaOk) {
        VONA_LOG_ERROR("HCADecoder_IsEndOfDecodeRegion error !! %d", result);
    }
    if (end != 0) {
        if (source.stream != nullptr) {
            source.stream->HandleLoop();
        }
        if (!(looping && !*finished && RestartLoop(source))) {
            *finished = true;
        }
    }
    int empty = 0;
    result = Lib::HCADecoder_IsDataEmpty(decoder_, &empty);
    if (result != Lib::kHcaOk) {
        VONA_LOG_ERROR("HCADecoder_IsDataEmpty error !! %d", result);
    }
    if (empty == 0) {
        return false;
    }
    if (*finished) {
        return true;
    }
    switch (LoadBlock(source)) {
    case kLoaded:
    case kWait:  // the stream's reader has not caught up: nothing to mix yet
        return false;
    default:
        *finished = true;
        return true;
    }
}

}  // namespace TAVO::Sd::Driver
