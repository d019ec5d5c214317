/*
 * Turns MS-ADPCM blocks into interleaved 16-bit samples and hands them to a voice one ring buffer
 * at a time. Each block header seeds the channel states afresh, so decoding can begin at any block
 * boundary, and read offsets move in whole blocks. SetUp must succeed first: it works out the
 * samples per block and allocates the ring that Fill writes to. Fill then reads from memory, where
 * it also handles the loop, or passes the work to FillFromStream.
 */
#include "sound/mixer/voice/VoiceMsAdpcm.h"

#include "sound/engine/Log.h"
#include "sound/engine/objects/AudioStream.h"

#include <cstdint>
#include <limits>

namespace TAVO::Sd::Driver {

namespace {

// Sizes the state array in DecodeBlock; MsAdpcmSamplesPerBlock answers 0 for more channels, which
// keeps such blocks from being decoded.
constexpr int kMaxAdpcmChannels = 8;
// Indexed by the raw nibble, in 256ths: 230 shrinks the step to about 0.9, 768 triples it. Entry 8
// stands for the signed step -8.
constexpr int kAdaptation[16] = {230, 230, 230, 230, 307, 409, 512, 614, 768, 614, 512, 409, 307, 230, 230, 230};
// The largest step size whose next adaptation (at most x768) still fits an
// int: a run of high nibbles grows the step threefold per sample, and a
// maximal header reaches this after about a dozen samples.
constexpr int kMaxAdaptation = 768;
constexpr int kMaxDelta = std::numeric_limits<int32_t>::max() / kMaxAdaptation;

int16_t Clamp16(int64_t value) {
    return static_cast<int16_t>(value < -32768 ? -32768 : (value > 32767 ? 32767 : value));
}

int16_t ReadI16(const uint8_t* p) {
    // Low byte first, read bytewise so that p needs no alignment: 00 80 becomes -32768.
    return static_cast<int16_t>(static_cast<uint16_t>(p[0] | p[1] << 8));
}

// One block into out (samplesPerBlock x channels samples); false for a bad header.
bool DecodeBlock(const uint8_t* block, int blockAlign, int channels, int samplesPerBlock, int16_t* out) {
    MsAdpcmChannel states[kMaxAdpcmChannels];
    const uint8_t* p = block;
    for (int c = 0; c < channels; ++c) {
        const int index = p[c];
        // Checked before the table is indexed, and before anything is written to out.
        if (index >= kMsAdpcmPredictors) {
            return false;
        }
        states[c].coefficient1 = kMsAdpcmCoefficients[index][0];
        states[c].coefficient2 = kMsAdpcmCoefficients[index][1];
    }
    // The header is grouped by field, not by channel: all predictor bytes, all deltas, all newer
    // samples, then all older ones. That makes 7 bytes per channel, 14 for stereo.
    p += channels;
    for (int c = 0; c < channels; ++c, p += 2) {
        states[c].delta = ReadI16(p);
    }
    for (int c = 0; c < channels; ++c, p += 2) {
        states[c].sample1 = ReadI16(p);
    }
    for (int c = 0; c < channels; ++c, p += 2) {
        states[c].sample2 = ReadI16(p);
    }
    // sample2 is the older of the two, so it forms the first frame.
    for (int c = 0; c < channels; ++c) {
        out[c] = static_cast<int16_t>(states[c].sample2);
        out[channels + c] = static_cast<int16_t>(states[c].sample1);
    }
    const uint8_t* end = block + blockAlign;
    const size_t total = static_cast<size_t>(samplesPerBlock) * static_cast<size_t>(channels);
    size_t written = 2 * static_cast<size_t>(channels);
    int channel = 0;
    while (p < end && written < total) {
        const int nibbles[2] = {*p >> 4, *p & 0x0F};
        ++p;
        for (int nibble : nibbles) {
            // A block can end in a spare nibble: 3 channels in 23 bytes give 3 frames, so only 3
            // of the 4 nibbles after the header are used.
            if (written >= total) {
                break;
            }
            out[written++] = MsAdpcmDecodeNibble(states[channel], nibble);
            channel = channel + 1 == channels ? 0 : channel + 1;
        }
    }
    return true;
}

}  // namespace

int MsAdpcmPredict(const MsAdpcmChannel& state) {
    // With weights 512 and -256 and samples 100 and 90 this gives 110, a straight line through
    // both. The division rounds toward zero, which a right shift would not do for negative sums.
    return (state.sample1 * state.coefficient1 + state.sample2 * state.coefficient2) / 256;
}

int16_t MsAdpcmDecodeNibble(MsAdpcmChannel& state, int nibble) {
    const int signedNibble = nibble >= 8 ? nibble - 16 : nibble;
    const int16_t sample = Clamp16(int64_t{MsAdpcmPredict(state)} + int64_t{signedNibble} * state.delta);
    // The old sample1 must move down before it is overwritten. The clamped value is stored, so
    // later predictions build on what was really output.
    state.sample2 = state.sample1;
    state.sample1 = sample;
    // The sample above used the old step; this one serves the channel's next nibble. A step of 100
    // with nibble 8 becomes 300; 16 with nibble 0 gives 14 and is raised back to 16.
    const int64_t delta = int64_t{kAdaptation[nibble]} * state.delta / 256;
    state.delta =
        static_cast<int>(delta < kMsAdpcmMinDelta ? kMsAdpcmMinDelta : (delta > kMaxDelta ? kMaxDelta : delta));
    return sample;
}

int MsAdpcmSamplesPerBlock(int blockAlign, int channels) {
    if (channels <= 0 || channels > kMaxAdpcmChannels || blockAlign < 7 * channels) {
        return 0;
    }
    // Two header samples plus two per remaining byte, shared among the channels: a stereo block of
    // 140 bytes holds 280 / 2 - 12 = 128.
    return 2 * blockAlign / channels - 12;
}

MsAdpcmResult DecodeMsAdpcmBlocks(const uint8_t* input, size_t inputBytes, int blockAlign, int channels,
                                  int16_t* output, size_t outputCapacity) {
    MsAdpcmResult result;
    const int samplesPerBlock = MsAdpcmSamplesPerBlock(blockAlign, channels);
    if (input == nullptr || output == nullptr || samplesPerBlock <= 0) {
        // Null input, or less than a block of it, is merely nothing to decode; a whole block that
        // cannot be decoded is a failure.
        result.failed = input != nullptr && inputBytes >= static_cast<size_t>(blockAlign > 0 ? blockAlign : 1);
        return result;
    }
    const size_t blockBytesOut = static_cast<size_t>(samplesPerBlock) * static_cast<size_t>(channels) * 2;
    const size_t align = static_cast<size_t>(blockAlign);
    while (inputBytes - result.bytesConsumed >= align && outputCapacity - result.bytesProduced >= blockBytesOut) {
        int16_t* out = output + result.bytesProduced / 2;
        // The counts still cover the good blocks before a bad one, so the caller can play those.
        if (!DecodeBlock(input + result.bytesConsumed, blockAlign, channels, samplesPerBlock, out)) {
            result.failed = true;
            break;
        }
        result.bytesConsumed += align;
        result.bytesProduced += blockBytesOut;
    }
    return result;
}

}  // namespace TAVO::Sd::Driver

namespace TAVO::Sd::Driver {

namespace {
// Decoded bytes per channel of one ring buffer; a block must fit it whole.
constexpr int kBufferBytesPerChannel = 1024;
}  // namespace

VoiceCodec::SetupResult VoiceMsAdpcm::SetUp(const VoiceSource& source, float startTime, uint32_t* samplePosition) {
    const AudioBinaryFile::Material& material = *source.material;
    const auto extra = material.GetMSAdpcmExtraData();
    blockAlign_ = extra.GetBlockSize();
    samplesPerBlock_ = MsAdpcmSamplesPerBlock(blockAlign_, source.channels);
    loopStart_ = extra.GetLoopStart();
    loopEnd_ = extra.GetLoopEnd();
    if (samplesPerBlock_ <= 0) {
        VONA_LOG_ERROR("Voice::Initialize failed broken material!!! material.GetNumber() = %d", material.GetNumber());
        return kSetupFailed;
    }
    // A block must fit a decode buffer whole, or the voice could never advance.
    if (samplesPerBlock_ * 2 > kBufferBytesPerChannel) {
        VONA_LOG_ERROR("Voice::Initialize failed MS-ADPCM block too large!!! %d", blockAlign_);
        return kSetupFailed;
    }
    // Room for 512 frames, or four blocks of 128 samples.
    if (!AllocateRing(static_cast<size_t>(source.channels) * kBufferBytesPerChannel)) {
        return kSetupFailed;
    }
    if (startTime > 0.0f && source.stream == nullptr) {
        // Decoding can start only at a header, so the read offset goes to the block that holds p:
        // with 140-byte blocks of 128 samples, p = 300 gives block 2, offset 280.
        const auto s = static_cast<uint64_t>(samplesPerBlock_);
        uint64_t p = VoiceStartSample(material.GetSampleRate(), startTime);
        // The loop end is itself the last sample of the loop; the sum is 64-bit so that the
        // largest value cannot wrap to 0.
        if (source.looping && p >= static_cast<uint64_t>(loopEnd_) + 1) {
            p = WrapIntoLoop(p, loopStart_, loopEnd_);
        }
        if (!source.looping && p >= (source.dataSize / static_cast<size_t>(blockAlign_)) * s) {
            return kSetupNothing;
        }
        *source.readOffset = static_cast<size_t>(static_cast<uint64_t>(blockAlign_) * (p / s));
        *samplePosition = static_cast<uint32_t>(p);
    }
    return kSetupReady;
}

VoiceCodec::Buffer VoiceMsAdpcm::Fill(const VoiceSource& source) {
    if (source.stream != nullptr) {
        return FillFromStream(source);
    }
    const auto align = static_cast<size_t>(blockAlign_);
    const auto s = static_cast<uint64_t>(samplesPerBlock_);
    size_t& readOffset = *source.readOffset;
    // A partial block at the end of the data is left out.
    size_t end = source.dataSize - source.dataSize % align;
    size_t restart = 0;
    if (source.looping) {
        // Loop points become block offsets: with 128 samples in 140 bytes, a loop end of 1279
        // gives 10 blocks, 1400 bytes.
        const uint64_t loopEnd = align * ((static_cast<uint64_t>(loopEnd_) + 1) / s);
        end = loopEnd < end ? static_cast<size_t>(loopEnd) : end;
        restart = static_cast<size_t>(align * (loopStart_ / s));
        // An empty region is not restarted and ends the voice below.
        if (readOffset >= end && restart < end) {
            readOffset = restart;
        }
    }
    Buffer buffer;
    if (readOffset >= end) {
        buffer.finished = true;
        return buffer;
    }
    uint8_t* out = RingBuffer();
    const MsAdpcmResult result = DecodeMsAdpcmBlocks(source.data + readOffset, end - readOffset, blockAlign_,
                                                     source.channels, reinterpret_cast<int16_t*>(out), RingBytes());
    readOffset += result.bytesConsumed;
    if (result.failed || result.bytesProduced == 0) {
        VONA_LOG_ERROR("MS-ADPCM decode error!");
        buffer.finished = true;
    } else if (!source.looping && readOffset >= end) {
        buffer.finished = true;
    }
    // out was taken before the turn, so it still points at the buffer just filled.
    TurnRing();
    buffer.data = out;
    buffer.bytes = static_cast<uint32_t>(result.bytesProduced);
    return buffer;
}

VoiceCodec::Buffer VoiceMsAdpcm::FillFromStream(const VoiceSource& source) {
    AudioStream& stream = *source.stream;
    Buffer buffer;
    const int64_t readable = stream.GetReadableSize();
    if (readable > 0) {
        uint8_t* out = RingBuffer();
        const MsAdpcmResult result =
            DecodeMsAdpcmBlocks(stream.GetReadPointer(), static_cast<size_t>(readable), blockAlign_, source.channels,
                                reinterpret_cast<int16_t*>(out), RingBytes());
        const auto consumed = static_cast<int64_t>(result.bytesConsumed);
        // Only whole decoded blocks are taken; the rest of a partly loaded block stays for a later
        // call.
        stream.Consume(consumed);
        stream.DiscardBuffered(consumed);
        if (result.failed) {
            VONA_LOG_ERROR("MS-ADPCM decode error!");
            buffer.finished = true;
        }
        // The ring turns only when samples were written, so waiting on the stream uses up no
        // buffer.
        if (result.bytesProduced > 0) {
            TurnRing();
            buffer.data = out;
            buffer.bytes = static_cast<uint32_t>(result.bytesProduced);
        }
    }
    // Less than a block readable queues an empty buffer: the voice waits.
    if (StreamReadDone(source)) {
        buffer.finished = true;
    }
    return buffer;
}

}  // namespace TAVO::Sd::Driver
