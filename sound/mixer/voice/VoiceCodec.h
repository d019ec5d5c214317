// One way a voice decodes its material for its own core voice: set up at a
// start time, then one buffer after another. PCM is played in place; the
// other codecs decode into a ring of two buffers, so the buffer the core
// voice is playing is never written while it is queued. A material of a
// streaming bank comes through the voice's audio stream instead of memory.
#pragma once

#include "sound/engine/formats/AudioBinaryFile.h"
#include "sound/engine/support/Memory.h"

#include <cstddef>
#include <cstdint>

namespace TAVO::Sd::Driver {

class AudioStream;
class Voice;

// The voice's material as its codec reads it.
struct VoiceSource {
    Voice* voice = nullptr;  // handed to decoders that read through callbacks
    const AudioBinaryFile::Material* material = nullptr;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
    size_t* readOffset = nullptr;  // the voice's read offset; the codec moves it
    int channels = 0;
    bool looping = false;  // the material loops and the voice's loop flag is on
    // The stream the voice owns when its bank streams (then data is null).
    AudioStream* stream = nullptr;
};

class VoiceCodec : public VonaObject<5, 16> {
public:
    enum SetupResult { kSetupReady, kSetupNothing, kSetupFailed };
    // One buffer for the core voice: null and 0 bytes queue an empty
    // buffer; `finished` says the data has ended with this buffer. context
    // comes back when the core voice is done with the buffer: the stream
    // bytes it points at, which the stream may then drop.
    struct Buffer {
        const void* data = nullptr;
        uint32_t bytes = 0;
        bool finished = false;
        int32_t context = 0;
    };

    VoiceCodec() = default;
    ~VoiceCodec() override;
    VoiceCodec(const VoiceCodec&) = delete;
    VoiceCodec& operator=(const VoiceCodec&) = delete;

    // Bytes of one decoded sample: 2 for 16-bit samples, 4 for float.
    virtual uint32_t GetSampleBytes() const { return 2; }
    // Prepares decoding from startTime seconds (0 or less: the beginning)
    // and gives the first sample position. kSetupNothing: the start lies
    // past the end of a material that does not loop.
    virtual SetupResult SetUp(const VoiceSource& source, float startTime, uint32_t* samplePosition) = 0;
    // The next buffer; called only while the data has not finished.
    virtual Buffer Fill(const VoiceSource& source) = 0;

protected:
    // Two decode buffers of `bytes` each; false when memory ran out.
    bool AllocateRing(size_t bytes);
    uint8_t* RingBuffer() const { return ring_[ringIndex_]; }
    size_t RingBytes() const { return ringBytes_; }
    void TurnRing() { ringIndex_ ^= 1; }

private:
    uint8_t* ring_[2] = {};
    int ringIndex_ = 0;
    size_t ringBytes_ = 0;
};

// After a read from the voice's stream: a looping voice at the stream's
// seek point goes on at the loop start; true once the stream has reached
// the end of its region (the data has ended).
bool StreamReadDone(const VoiceSource& source);

// The sample index for a start time: the integer part of rate x seconds.
uint64_t VoiceStartSample(uint32_t rate, float seconds);
// A position past the loop start folded back into the loop [start, end].
uint64_t WrapIntoLoop(uint64_t position, uint64_t loopStart, uint64_t loopEnd);

}  // namespace TAVO::Sd::Driver
