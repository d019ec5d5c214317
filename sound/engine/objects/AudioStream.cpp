/*
 * Keeps the bookkeeping of a ring buffer through which one material of a bank is streamed to one
 * voice. read_ and write_ are byte counts that run on past the buffer's size and are wrapped only
 * when a pointer or a contiguous length is needed; regionEnd_ and seekPoint_ lie on the same
 * scale, and a negative value means unset. Prepare or Seek chooses what to load, CommitWrite and
 * MarkPrepared report loaded data, and Consume followed by DiscardBuffered gives the space back.
 * Public methods call one another while holding lock_, so the lock must be re-entrant.
 */
#include "sound/engine/objects/AudioStream.h"

#include "sound/engine/Log.h"
#include "sound/engine/objects/Bank.h"

#include <cmath>

namespace TAVO::Sd::Driver {
namespace {

using Guard = platform::thread::ScopedCriticalSection;

// Yields an empty Material without a bank or with a negative index, such as the -1 that Reset
// stores, so callers can test IsNull.
AudioBinaryFile::Material materialOf(Bank* bank, int index) {
    if (bank == nullptr || index < 0) {
        return AudioBinaryFile::Material();
    }
    return bank->GetAudioBinaryFile().GetMaterialChunk().GetMaterial(index);
}

}  // namespace

void AudioStream::Setup(Bank* owner, uint8_t* buffer, size_t size, size_t blockSize) {
    Guard guard(lock_);
    bank_ = owner;
    buffer_ = buffer;
    size_ = static_cast<int64_t>(size);
    // At least 1, because HandleLoop divides by it.
    blockSize_ = blockSize > 0 ? static_cast<int64_t>(blockSize) : 1;
}

// Claims the stream for a voice and fails while any voice holds it, even the same one. Only a
// prepared stream changes state; in other states just the owner is recorded.
int AudioStream::MarkAsUsed(const void* voice) {
    Guard guard(lock_);
    if (voice_ != nullptr) {
        return -1;
    }
    voice_ = voice;
    if (state_ == kPrepared) {
        state_ = kInUse;
    }
    return 0;
}

int AudioStream::MarkAsUnused() {
    Guard guard(lock_);
    if (state_ > kUnused) {
        voice_ = nullptr;
        state_ = kUnused;
        return 0;
    }
    VONA_LOG_ERROR("AudioStream::MarkAsUnused invalid readState_ = %d", state_);
    return -1;
}

// Releases the stream only for the voice that holds it, so a voice that has lost the stream cannot
// free it under its successor. MarkAsUnused can still refuse because of the state.
int AudioStream::MarkAsUnusedBy(const void* voice) {
    Guard guard(lock_);
    if (voice_ != voice) {
        return -1;
    }
    return MarkAsUnused();
}

int AudioStream::Prepare(int materialIndex, float startTime) {
    Guard guard(lock_);
    if (bank_ == nullptr || materialIndex < 0 ||
        materialIndex >= bank_->GetAudioBinaryFile().GetMaterialChunk().GetCount()) {
        return -1;
    }
    // The wanted material is already loaded, so a start at 0 uses the buffered data as it is. A
    // later start needs a seek, which is not forced and so fails while another is pending.
    if (materialIndex_ == materialIndex && state_ == kPrepared) {
        if (startTime > 0.0f && Seek(startTime, false) != 0) {
            return -1;
        }
        state_ = kInUse;
        return 0;
    }
    // Nothing is read here: the request is only recorded, and that is accepted only while the
    // bank's streaming runs.
    if (bank_->IsStreamingRunning()) {
        materialIndex_ = materialIndex;
        startTime_ = startTime;
        state_ = kPrepareRequested;
        return 0;
    }
    return -1;
}

// Turns a time into a byte position in the bank file and empties the buffer so loading can restart
// there. Without force, a seek still pending makes it fail. The failing paths return before any
// member is changed.
int AudioStream::Seek(float seconds, bool force) {
    Guard guard(lock_);
    if (state_ < kInUse || state_ > kPrepared || (!force && seekPending_)) {
        return -1;
    }
    const AudioBinaryFile::Material material = materialOf(bank_, materialIndex_);
    // Written as a negated comparison so that NaN is refused along with negative times.
    if (material.IsNull() || !(seconds >= 0.0f)) {
        return -1;
    }
    const double rate = material.GetSampleRate();
    int64_t position = static_cast<int64_t>(std::trunc(static_cast<double>(seconds) * rate));
    const int64_t loopStart = material.GetLoopStart();
    const int64_t loopEnd = material.GetLoopEnd();
    if (loopStart < loopEnd && position > loopEnd) {
        // loopEnd is inclusive, hence the + 1. With a loop of 1000 to 4999, position 9500 becomes
        // 8500 % 4000 + 1000 = 1500. The seconds are recomputed to match, since the Vorbis lookup
        // goes by time.
        position = (position - loopStart) % (loopEnd - loopStart + 1) + loopStart;
        seconds = rate > 0 ? static_cast<float>(static_cast<double>(position) / rate) : 0.0f;
    }
    const int channels = material.GetChannelCount();
    int64_t offset = 0;
    int64_t skip = 0;
    switch (material.GetCodec()) {
    case AudioBinaryFile::kCodecPcm16:
        offset = position * channels * 2;
        break;
    case AudioBinaryFile::kCodecMsAdpcm: {
        const int64_t blockBytes = material.GetMSAdpcmExtraData().GetBlockSize();
        // Samples per channel in one block: a mono block of 140 bytes holds 268. Decoding can only
        // begin at a block's start, so position 1000 seeks to block 3, byte 420, and leaves 1000 -
        // 804 = 196 samples to skip.
        const int64_t perBlock = channels > 0 ? blockBytes * 2 / channels - 12 : 0;
        if (perBlock <= 0) {
            return -1;
        }
        offset = blockBytes * (position / perBlock);
        skip = position % perBlock;
        break;
    }
    case AudioBinaryFile::kCodecHca: {
        const auto extra = material.GetHCAExtraData();
        // A frame holds 1024 samples, and the material's sample offset counts ahead of position 0:
        // with an offset of 128, position 2000 falls in frame 2.
        offset = static_cast<int64_t>(extra.GetBlockSize()) * ((position + extra.GetSampleOffset()) / 1024);
        break;
    }
    case AudioBinaryFile::kCodecVorbis: {
        offset = material.GetVorbisExtraData().GetSeekOffset(seconds);
        if (offset < 0) {
            VONA_LOG_ERROR("MaterialVorbisExtraData::GetSeekOffset failed!");
            return -1;
        }
        if (bank_->GetDataType() == Bank::kMusicBank) {
            VONA_LOG_WARN("SeekData will cause timing overlap when streaming Ogg vorbis file.");
        }
        break;
    }
    default:
        VONA_LOG_WARN("SeekData no support format!!! %d", material.GetCodec());
        break;
    }
    if (offset < 0) {
        VONA_LOG_ERROR("SeekData failed to get seekOffset = %d", static_cast<int>(offset));
        return -1;
    }
    const AudioBinaryFile file = bank_->GetAudioBinaryFile();
    const RecordView chunk = file.FindChunk("mtrl");
    const int64_t chunkStart = chunk.Data() - file.View().Data();
    // Measured from the start of the bank file: the chunk, the material within it, its header and
    // extra data, then the offset into the audio.
    nextFilePosition_ = chunkStart + file.GetMaterialChunk().GetMaterialOffset(materialIndex_) +
                        material.GetHeaderSize() + static_cast<int64_t>(material.GetExtraDataSize()) + offset;
    read_ = write_ = 0;
    samplesToSkip_ = skip;
    seekSample_ = position;
    // Stays set until MarkPrepared reports that data for the new position has been loaded.
    seekPending_ = true;
    state_ = kInUse;
    return 0;
}

int AudioStream::Reset() {
    Guard guard(lock_);
    if (state_ == kNeverUsed) {
        return -1;
    }
    materialIndex_ = -1;
    state_ = kReset;
    voice_ = nullptr;
    return 0;
}

// Bytes readable in one contiguous piece; the caller must hold lock_. Reading stops at the region
// end, the seek point or the buffer's physical end, whichever comes first. With size 1000, read_
// 900 and write_ 1200, it gives 100, and the other 200 only after those are consumed.
int64_t AudioStream::ReadableLocked() const {
    int64_t readable = (regionEnd_ < 0 || regionEnd_ >= write_) ? write_ - read_ : regionEnd_ - read_;
    if (seekPoint_ >= 0 && seekPoint_ < read_ + readable) {
        readable = seekPoint_ - read_;
    }
    if (size_ > 0) {
        const int64_t offset = read_ % size_;
        if (offset + readable > size_) {
            readable = size_ - offset;
        }
    }
    return readable > 0 ? readable : 0;
}

uint8_t* AudioStream::GetReadPointer() {
    Guard guard(lock_);
    if (buffer_ == nullptr || size_ <= 0) {
        return nullptr;
    }
    return buffer_ + read_ % size_;
}

int64_t AudioStream::GetReadableSize() {
    Guard guard(lock_);
    return ReadableLocked();
}

int AudioStream::Consume(int64_t bytes) {
    Guard guard(lock_);
    const int64_t readable = ReadableLocked();
    // A request beyond the readable size is cut and a negative one counts as 0; the return value
    // does not tell.
    const int64_t taken = bytes < readable ? (bytes > 0 ? bytes : 0) : readable;
    read_ += taken;
    // Consumed bytes still occupy the buffer until DiscardBuffered releases them.
    held_ += taken;
    return 0;
}

int AudioStream::DiscardBuffered(int64_t bytes) {
    Guard guard(lock_);
    held_ -= bytes;
    if (held_ < 0) {
        held_ = 0;
    }
    if (pendingSkip_ > 0) {
        // Padding skipped by HandleLoop lies behind the bytes held at that moment, so it is
        // released only once all of those are discarded.
        skipThreshold_ -= bytes;
        if (skipThreshold_ < 1) {
            held_ -= pendingSkip_;
            if (held_ < 0) {
                held_ = 0;
            }
            pendingSkip_ = 0;
        }
    }
    return 0;
}

bool AudioStream::IsAtRegionEnd() {
    Guard guard(lock_);
    return regionEnd_ >= 0 && read_ >= regionEnd_;
}

bool AudioStream::IsAtSeekPoint() {
    Guard guard(lock_);
    return seekPoint_ >= 0 && read_ >= seekPoint_;
}

bool AudioStream::IsReady() {
    Guard guard(lock_);
    return state_ > kUnused;
}

int AudioStream::SetLoop(bool loop) {
    Guard guard(lock_);
    // The loop choice is fixed while a seek point is set.
    if (seekPoint_ >= 0) {
        return -1;
    }
    loop_ = loop;
    return 0;
}

void AudioStream::HandleLoop() {
    Guard guard(lock_);
    if (!loop_ || seekPoint_ < 0 || read_ < seekPoint_) {
        return;
    }
    const AudioBinaryFile::Material material = materialOf(bank_, materialIndex_);
    if (material.IsNull() || !material.IsLooping()) {
        return;
    }
    // Clearing both limits lets ReadableLocked go on to the data written after the loop point.
    seekPoint_ = -1;
    regionEnd_ = -1;
    const int64_t rest = read_ % blockSize_;
    // Reading resumes at the next block boundary. With blocks of 2048 and read_ at 5900, 244 bytes
    // are skipped to reach 6144. skipThreshold_ must take held_ before the padding is added, or
    // DiscardBuffered would wait for the padding itself.
    if (rest != 0) {
        const int64_t skip = blockSize_ - rest;
        pendingSkip_ = skip;
        skipThreshold_ = held_;
        read_ += skip;
        held_ += skip;
    }
}

float AudioStream::GetFillRatio() {
    Guard guard(lock_);
    if (state_ <= kInUse) {
        return 0.0f;
    }
    const AudioBinaryFile::Material material = materialOf(bank_, materialIndex_);
    // No more data will come for a material read to its end, so it counts as full however little
    // is left.
    if (!material.IsLooping() && readToEnd_) {
        return 1.0f;
    }
    // Held bytes count as filled: size 1000, write_ 1200, read_ 900 and held_ 200 give 0.5.
    return size_ > 0 ? static_cast<float>(write_ - read_ + held_) / static_cast<float>(size_) : 0.0f;
}

// The bytes must already be in the buffer, as they become readable at once.
void AudioStream::CommitWrite(int64_t bytes) {
    Guard guard(lock_);
    write_ += bytes > 0 ? bytes : 0;
}

void AudioStream::SetRegionEnd(int64_t position) {
    Guard guard(lock_);
    regionEnd_ = position;
}

void AudioStream::SetSeekPoint(int64_t position) {
    Guard guard(lock_);
    seekPoint_ = position;
}

// Completes a load: unforced seeks are allowed again, and readToEnd tells GetFillRatio whether
// more data is to come.
void AudioStream::MarkPrepared(bool readToEnd) {
    Guard guard(lock_);
    readToEnd_ = readToEnd;
    seekPending_ = false;
    state_ = kPrepared;
}

int64_t AudioStream::GetSeekPoint() {
    Guard guard(lock_);
    return seekPoint_;
}

int AudioStream::GetState() {
    Guard guard(lock_);
    return state_;
}

int AudioStream::GetMaterialIndex() {
    Guard guard(lock_);
    return materialIndex_;
}

int64_t AudioStream::GetReadPosition() {
    Guard guard(lock_);
    return read_;
}

int64_t AudioStream::GetWritePosition() {
    Guard guard(lock_);
    return write_;
}

int64_t AudioStream::GetHeldBytes() {
    Guard guard(lock_);
    return held_;
}

int64_t AudioStream::GetNextFilePosition() {
    Guard guard(lock_);
    return nextFilePosition_;
}

int64_t AudioStream::GetSamplesToSkip() {
    Guard guard(lock_);
    return samplesToSkip_;
}

int64_t AudioStream::GetSeekSample() {
    Guard guard(lock_);
    return seekSample_;
}

bool AudioStream::IsSeekPending() {
    Guard guard(lock_);
    return seekPending_;
}

const void* AudioStream::GetOwner() {
    Guard guard(lock_);
    return voice_;
}

}  // namespace TAVO::Sd::Driver
