/*
 * Plays 16-bit PCM without copying it: each buffer points straight into the material's data. SetUp
 * turns a start time into a byte offset, and Fill hands out everything from that offset to the
 * end, then moves the offset for the next call.
 */
#include "sound/mixer/voice/VoicePcm.h"

namespace TAVO::Sd::Driver {

VoiceCodec::SetupResult VoicePcm::SetUp(const VoiceSource& source, float startTime, uint32_t* samplePosition) {
    if (startTime > 0.0f) {
        const AudioBinaryFile::Material& material = *source.material;
        const auto c = static_cast<uint64_t>(source.channels);
        const uint64_t loopStart = material.GetLoopStart();
        const uint64_t loopEnd = material.GetLoopEnd();
        uint64_t p = VoiceStartSample(material.GetSampleRate(), startTime);
        // The loop end is itself played, so wrapping begins one sample after it.
        if (source.looping && p >= loopEnd + 1) {
            p = WrapIntoLoop(p, loopStart, loopEnd);
        }
        // The quotient is the frame count: 4000 stereo bytes hold 1000 frames, so starting at 1000
        // plays nothing.
        if (!source.looping && p >= source.dataSize / (2 * c)) {
            return kSetupNothing;
        }
        *samplePosition = static_cast<uint32_t>(p);
        *source.readOffset = static_cast<size_t>(p * 2 * c);
    }
    return kSetupReady;
}

VoiceCodec::Buffer VoicePcm::Fill(const VoiceSource& source) {
    const size_t frameBytes = static_cast<size_t>(source.channels) * 2;
    const size_t dataSize = source.dataSize;
    size_t& readOffset = *source.readOffset;
    // Cuts a trailing partial frame: 1003 stereo bytes end at 1000.
    size_t end = dataSize - dataSize % frameBytes;
    size_t restart = 0;
    if (source.looping) {
        const uint64_t loopEnd = (static_cast<uint64_t>(source.material->GetLoopEnd()) + 1) * frameBytes;
        end = loopEnd < end ? static_cast<size_t>(loopEnd) : end;
        restart = static_cast<size_t>(static_cast<uint64_t>(source.material->GetLoopStart()) * frameBytes);
    }
    Buffer buffer;
    if (readOffset >= end || (source.looping && restart >= end)) {
        // Nothing left, or a loop region outside the data: the material ends.
        buffer.finished = true;
        return buffer;
    }
    buffer.data = source.data + readOffset;
    buffer.bytes = static_cast<uint32_t>(end - readOffset);
    if (source.looping) {
        // The first buffer may include a lead-in; later ones run from loop start to loop end.
        readOffset = restart;
    } else {
        readOffset = end;
        buffer.finished = true;
    }
    return buffer;
}

}  // namespace TAVO::Sd::Driver
