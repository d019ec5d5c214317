/*
 * Decodes Ogg Vorbis from memory into ring buffers, one per Fill. SetUp allocates the ring, opens
 * the decoder and seeks to the start time; Fill then reads, turns the ring and seeks back when a
 * loop ends. The decoder gets its bytes through callbacks that share the voice's read offset, so
 * that offset is the compressed position, while PcmTell gives the decoded one.
 */
#include "sound/mixer/voice/VoiceVorbis.h"

#include "sound/engine/Log.h"
#include "sound/engine/support/Memory.h"
#include "sound/mixer/voice/Voice.h"

#include <tremor/ivorbisfile.h>

#include <cstring>
#include <new>

namespace TAVO::Sd::Driver {

struct VoiceVorbis::File {
    OggVorbis_File vorbis;
};

namespace {
// Decoded bytes per channel of one ring buffer.
constexpr int kVorbisBytesPerChannel = 256;
}  // namespace

VoiceVorbis::VoiceVorbis() {
    void* memory = Memory::AllocateZeroed(1, sizeof(File), kMemoryCategory);
    // If the allocation fails, file_ stays null, Open returns false and SetUp reports
    // kSetupFailed.
    file_ = memory != nullptr ? ::new (memory) File() : nullptr;
}

VoiceVorbis::~VoiceVorbis() {
    if (file_ != nullptr) {
        // ov_clear is meant for a decoder that opened; the memory is released either way.
        if (open_) {
            ov_clear(&file_->vorbis);
        }
        file_->~File();
        Memory::Free(file_);
    }
}

bool VoiceVorbis::Open(Voice* voice) {
    if (file_ == nullptr || voice == nullptr || open_) {
        return false;
    }
    ov_callbacks callbacks{};
    callbacks.read_func = &VoiceVorbis::ReadMemory;
    callbacks.seek_func = [](void* source, ogg_int64_t offset, int origin) {
        return VoiceVorbis::SeekMemory(source, static_cast<int64_t>(offset), origin);
    };
    // With no close callback, ov_clear leaves the voice alone, which the decoder does not own.
    callbacks.close_func = nullptr;
    callbacks.tell_func = &VoiceVorbis::TellMemory;
    open_ = ov_open_callbacks(voice, &file_->vorbis, nullptr, 0, callbacks) == 0;
    return open_;
}

VoiceCodec::SetupResult VoiceVorbis::SetUp(const VoiceSource& source, float startTime, uint32_t* samplePosition) {
    // Stereo asks for 512 bytes, which is 128 frames.
    if (!AllocateRing(static_cast<size_t>(source.channels) * kVorbisBytesPerChannel)) {
        return kSetupFailed;
    }
    // Open refuses a decoder that is already open, so SetUp can succeed once per object.
    if (!Open(source.voice)) {
        return kSetupFailed;
    }
    if (startTime > 0.0f) {
        const AudioBinaryFile::Material& material = *source.material;
        const uint64_t loopStart = material.GetLoopStart();
        const uint64_t loopEnd = material.GetLoopEnd();
        uint64_t p = VoiceStartSample(material.GetSampleRate(), startTime);
        // The seek takes a signed position, so larger values are clamped before the cast.
        if (p > static_cast<uint64_t>(INT64_MAX)) {
            p = static_cast<uint64_t>(INT64_MAX);
        }
        if (source.looping && p >= loopEnd) {
            p = WrapIntoLoop(p, loopStart, loopEnd);
        }
        if (!source.looping && p >= material.GetVorbisExtraData().GetSampleCount()) {
            return kSetupNothing;
        }
        PcmSeek(static_cast<int64_t>(p));
        *samplePosition = static_cast<uint32_t>(p);
    }
    return kSetupReady;
}

VoiceCodec::Buffer VoiceVorbis::Fill(const VoiceSource& source) {
    const AudioBinaryFile::Material& material = *source.material;
    const size_t frameBytes = static_cast<size_t>(source.channels) * 2;
    auto want = static_cast<int>(RingBytes());
    if (source.looping) {
        // Limits the read so that it stops right after the loop end, which is itself played. With
        // loop end 999, position 990 and stereo, 10 frames or 40 bytes are left.
        const int64_t left =
            (static_cast<int64_t>(material.GetLoopEnd()) - PcmTell() + 1) * static_cast<int64_t>(frameBytes);
        if (left > 0 && left < want) {
            want = static_cast<int>(left);
        }
    }
    Buffer buffer;
    // Taken before TurnRing, so the returned buffer is the one just decoded into.
    uint8_t* out = RingBuffer();
    const long n = Read(out, want);
    if (n < 0) {
        // A broken stream ends the voice once what is queued has played.
        VONA_LOG_ERROR("vona_ov_read_error!");
        buffer.finished = true;
        return buffer;
    }
    TurnRing();
    if (source.looping && PcmTell() >= static_cast<int64_t>(material.GetLoopEnd()) + 1) {
        PcmSeek(material.GetLoopStart());
    }
    if (n == 0) {
        // A loop whose data runs out early goes back to its start and queues an empty buffer. If
        // the position is already the loop start, nothing can be decoded there, so the voice
        // finishes instead of seeking for ever.
        if (source.looping && PcmTell() != static_cast<int64_t>(material.GetLoopStart())) {
            PcmSeek(material.GetLoopStart());
        } else {
            // The decoder has nothing more to give.
            buffer.finished = true;
        }
    }
    buffer.data = out;
    buffer.bytes = static_cast<uint32_t>(n - n % static_cast<long>(frameBytes));
    return buffer;
}

long VoiceVorbis::Read(void* destination, int bytes) {
    if (!open_) {
        return -1;
    }
    int section = 0;
    // ov_read may return fewer bytes than asked for, so Fill goes by the returned count.
    return ov_read(&file_->vorbis, static_cast<char*>(destination), bytes, &section);
}

int VoiceVorbis::PcmSeek(int64_t sample) {
    return open_ ? ov_pcm_seek(&file_->vorbis, sample) : -1;
}

int64_t VoiceVorbis::PcmTell() {
    return open_ ? ov_pcm_tell(&file_->vorbis) : -1;
}

int64_t VoiceVorbis::RawTell() {
    return open_ ? ov_raw_tell(&file_->vorbis) : -1;
}

size_t VoiceVorbis::ReadMemory(void* destination, size_t size, size_t count, void* source) {
    auto* voice = static_cast<Voice*>(source);
    if (voice == nullptr || size == 0 || destination == nullptr) {
        return 0;
    }
    size_t& offset = voice->ReadOffset();
    const size_t left = offset < voice->GetDataSize() ? voice->GetDataSize() - offset : 0;
    // Saturates instead of overflowing; the data left then sets the limit.
    const size_t wanted = count <= SIZE_MAX / size ? size * count : SIZE_MAX;
    // Whole items only: with 10 bytes left and items of 4, it returns 2 and advances by 8.
    const size_t n = (left < wanted ? left : wanted) / size;
    if (n > 0) {
        std::memcpy(destination, voice->GetData() + offset, n * size);
        offset += n * size;
    }
    return n;
}

int VoiceVorbis::SeekMemory(void* source, int64_t offset, int origin) {
    auto* voice = static_cast<Voice*>(source);
    if (voice == nullptr) {
        return -1;
    }
    const auto size = static_cast<int64_t>(voice->GetDataSize());
    int64_t target;
    // The values are those of SEEK_SET, SEEK_CUR and SEEK_END.
    switch (origin) {
    case 0:
        target = offset;
        break;
    case 1:
        target = static_cast<int64_t>(voice->ReadOffset()) + offset;
        break;
    case 2:
        target = size + offset;
        break;
    default:
        return -1;
    }
    // Kept inside the data so that reads never leave the material.
    target = target < 0 ? 0 : (target > size ? size : target);
    voice->ReadOffset() = static_cast<size_t>(target);
    return 0;
}

long VoiceVorbis::TellMemory(void* source) {
    auto* voice = static_cast<Voice*>(source);
    return voice != nullptr ? static_cast<long>(voice->ReadOffset()) : -1;
}

}  // namespace TAVO::Sd::Driver
