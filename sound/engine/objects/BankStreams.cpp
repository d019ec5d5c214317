// The stream side of a bank: which stream serves a material, which one the
// bank's reader may prepare next, and the one sound or music the streams
// serve at a time.
#include "sound/engine/objects/AudioStream.h"
#include "sound/engine/objects/Bank.h"

namespace TAVO::Sd::Driver {
namespace {

using StreamGuard = platform::thread::ScopedCriticalSection;

// Sound bank flags bit 0: the bank streams one material, whatever its
// sounds name.
constexpr int kSingleMaterialFlag = 0x01;

}  // namespace

// The array is borrowed, not copied, and must outlive its use here. A null array or a count below
// 1 leaves no streams, and a count of 300 is cut to 255.
void Bank::SetUpStreams(AudioStream* streams, int count) {
    StreamGuard guard(streamLock_);
    streams_ = count > 0 ? streams : nullptr;
    streamCount_ = streams_ != nullptr ? (count < kMaxStreams ? count : kMaxStreams) : 0;
}

AudioStream* Bank::GetStream(int index) const {
    StreamGuard guard(streamLock_);
    return index >= 0 && index < streamCount_ ? &streams_[index] : nullptr;
}

AudioStream* Bank::GetUnusedAudioStream(int materialIndex) const {
    if (dataType_ == kSoundBank && (GetAudioBinaryFile().GetFlags() & kSingleMaterialFlag) != 0) {
        materialIndex = 0;
    }
    StreamGuard guard(streamLock_);
    for (int i = 0; i < streamCount_; ++i) {
        AudioStream& stream = streams_[i];
        // The stream is found but not reserved: the lock ends with the return, and the stream
        // stays unowned until it is marked as used.
        if (stream.GetMaterialIndex() == materialIndex && stream.GetOwner() == nullptr) {
            return &stream;
        }
    }
    return nullptr;
}

AudioStream* Bank::FindPreparableStream() const {
    StreamGuard guard(streamLock_);
    for (int i = 0; i < streamCount_; ++i) {
        if (streams_[i].GetMaterialIndex() < 0) {
            return &streams_[i];
        }
    }
    // A prepared stream still holds a material, so one is given up only when no empty stream is
    // left.
    for (int i = 0; i < streamCount_; ++i) {
        if (streams_[i].GetState() == AudioStream::kPrepared) {
            return &streams_[i];
        }
    }
    return nullptr;
}

int Bank::ClaimStreams(const void* user) {
    StreamGuard guard(streamLock_);
    // The present holder may claim again and succeeds; claims are not counted, so one release ends
    // them all.
    if (streamUser_ != nullptr && streamUser_ != user) {
        return -1;
    }
    streamUser_ = user;
    return 0;
}

int Bank::ReleaseStreams(const void* user) {
    StreamGuard guard(streamLock_);
    // Null is refused explicitly, because it would otherwise match a bank that nobody holds.
    if (user == nullptr || streamUser_ != user) {
        return -1;
    }
    streamUser_ = nullptr;
    // The claim is dropped even when streaming does not run; only the marking of the streams
    // depends on it.
    if (IsStreamingRunning()) {
        for (int i = 0; i < streamCount_; ++i) {
            if (streams_[i].GetOwner() != nullptr) {
                streams_[i].MarkAsUnused();
            }
        }
    }
    return 0;
}

const void* Bank::GetStreamUser() const {
    StreamGuard guard(streamLock_);
    return streamUser_;
}

// The claim in streamUser_ outlives a reset: only ReleaseStreams clears it.
int Bank::ResetStreams() {
    StreamGuard guard(streamLock_);
    if (streams_ == nullptr) {
        return -1;
    }
    for (int i = 0; i < streamCount_; ++i) {
        if (streams_[i].GetState() != AudioStream::kNeverUsed) {
            streams_[i].Reset();
        }
    }
    return 0;
}

}  // namespace TAVO::Sd::Driver
