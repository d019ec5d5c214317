#include "sound/mixer/voice/VoiceStreamPcm.h"

#include "sound/engine/objects/AudioStream.h"

namespace TAVO::Sd::Driver {

namespace {
// Stream bytes per channel queued in one buffer at most.
constexpr int64_t kStreamChunkBytesPerChannel = 1024;
}  // namespace

VoiceCodec::SetupResult VoiceStreamPcm::SetUp(const VoiceSource& source, float, uint32_t*) {
    // The stream has already moved to the start time.
    chunkBytes_ = kStreamChunkBytesPerChannel * source.channels;
    return kSetupReady;
}

VoiceCodec::Buffer VoiceStreamPcm::Fill(const VoiceSource& source) {
    AudioStream& stream = *source.stream;
    const int64_t frameBytes = 2LL * source.channels;
    const int64_t readable = stream.GetReadableSize();
    int64_t n = readable < chunkBytes_ ? readable : chunkBytes_;
    n -= n % frameBytes;
    Buffer buffer;
    if (n > 0) {
        // Queued in place: the bytes stay held in the stream until the
        // core voice gives the buffer back.
        buffer.data = stream.GetReadPointer();
        buffer.bytes = static_cast<uint32_t>(n);
        buffer.context = static_cast<int32_t>(n);
        stream.Consume(n);
    }
    // Nothing readable yet queues an empty buffer: the voice waits for the
    // bank's reader and ends only at the region's end.
    buffer.finished = StreamReadDone(source);
    return buffer;
}

}  // namespace TAVO::Sd::Driver
