// The Ogg Vorbis codec of a voice whose material lies in memory: the
// decoder reads the material's bytes through read, seek and tell callbacks
// on the voice's read offset and decodes 16-bit samples into the ring.
#pragma once

#include "sound/mixer/voice/VoiceCodec.h"

#include <cstddef>
#include <cstdint>

namespace TAVO::Sd::Driver {

class Voice;

class VoiceVorbis final : public VoiceCodec {
public:
    VoiceVorbis();
    ~VoiceVorbis() override;
    VoiceVorbis(const VoiceVorbis&) = delete;
    VoiceVorbis& operator=(const VoiceVorbis&) = delete;

    SetupResult SetUp(const VoiceSource& source, float startTime, uint32_t* samplePosition) override;
    Buffer Fill(const VoiceSource& source) override;

    // Opens the decoder on the voice's material data; false when the data
    // is not an Ogg Vorbis stream.
    bool Open(Voice* voice);
    bool IsOpen() const { return open_; }
    // Bytes of 16-bit samples written, 0 at the end, negative on an error.
    long Read(void* destination, int bytes);
    int PcmSeek(int64_t sample);
    int64_t PcmTell();
    int64_t RawTell();

    // The memory callbacks (also used by tests).
    static size_t ReadMemory(void* destination, size_t size, size_t count, void* voice);
    static int SeekMemory(void* voice, int64_t offset, int origin);
    static long TellMemory(void* voice);

private:
    struct File;
    File* file_ = nullptr;
    bool open_ = false;
};

}  // namespace TAVO::Sd::Driver
