// 16-bit PCM held in memory: the core voice plays the material's bytes in
// place, the whole material (or up to the loop end) as one buffer.
#pragma once

#include "sound/mixer/voice/VoiceCodec.h"

namespace TAVO::Sd::Driver {

class VoicePcm final : public VoiceCodec {
public:
    SetupResult SetUp(const VoiceSource& source, float startTime, uint32_t* samplePosition) override;
    Buffer Fill(const VoiceSource& source) override;
};

}  // namespace TAVO::Sd::Driver
