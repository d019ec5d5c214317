// 16-bit PCM of a streaming bank: the core voice plays the stream's bytes
// where they lie in its ring, a chunk of at most 1024 bytes per channel at
// a time; the stream drops them once the core voice is done with them.
#pragma once

#include "sound/mixer/voice/VoiceCodec.h"

namespace TAVO::Sd::Driver {

class VoiceStreamPcm final : public VoiceCodec {
public:
    SetupResult SetUp(const VoiceSource& source, float startTime, uint32_t* samplePosition) override;
    Buffer Fill(const VoiceSource& source) override;

private:
    int64_t chunkBytes_ = 0;
};

}  // namespace TAVO::Sd::Driver
