#include "sound/mixer/voice/VoiceCodec.h"

#include "sound/engine/Log.h"
#include "sound/engine/objects/AudioStream.h"

namespace TAVO::Sd::Driver {

VoiceCodec::~VoiceCodec() {
    for (uint8_t*& buffer : ring_) {
        Memory::Free(buffer);
        buffer = nullptr;
    }
}

bool VoiceCodec::AllocateRing(size_t bytes) {
    ringIndex_ = 0;
    ringBytes_ = bytes;
    for (uint8_t*& buffer : ring_) {
        buffer = static_cast<uint8_t*>(Memory::Allocate(bytes, kMemoryCategory));
        if (buffer == nullptr) {
            VONA_LOG_ERROR("Voice::Initialize memory allocate failed");
            return false;
        }
    }
    return true;
}

bool StreamReadDone(const VoiceSource& source) {
    AudioStream& stream = *source.stream;
    if (source.looping && stream.IsAtSeekPoint()) {
        stream.HandleLoop();
    }
    return stream.IsAtRegionEnd();
}

uint64_t VoiceStartSample(uint32_t rate, float seconds) {
    const float product = static_cast<float>(rate) * seconds;
    if (!(product > 0.0f)) {
        return 0;
    }
    return product >= 1.8e19f ? UINT64_MAX : static_cast<uint64_t>(product);
}

uint64_t WrapIntoLoop(uint64_t position, uint64_t loopStart, uint64_t loopEnd) {
    if (loopEnd < loopStart || position < loopStart) {
        return position;
    }
    return loopStart + (position - loopStart) % (loopEnd - loopStart + 1);
}

}  // namespace TAVO::Sd::Driver
