/*
 * Answers state and id queries for a sound and decides whether it may start. TryStart passes up to
 * three gates in order: the start macro, category admission and the bank's streams. An attempt
 * held up at admission or at the streams leaves that gate in state_, so the next try does not
 * repeat the gates already passed.
 */
#include "sound/engine/objects/SoundBase.h"

#include "sound/engine/objects/Bank.h"
#include "sound/engine/objects/SoundMacros.h"
#include "sound/mixer/Category.h"

namespace TAVO::Sd::Driver {

int SoundBase::GetState() const {
    // Ended is tested first, so a sound that ended while paused reports 3, not 4.
    if (state_ == kEnded) {
        return 3;
    }
    if (pauseState_ == kPausing || pauseState_ == kPaused) {
        return 4;
    }
    if (state_ == kInitialized) {
        return 1;
    }
    return state_ == kBuilt ? 0 : 2;
}

int SoundBase::GetId() const {
    const SabFile::ISound* data = GetSoundData();
    if (bank_ == nullptr || !bank_->IsLoaded() || data == nullptr) {
        return -1;
    }
    // Bank 3 and sound 5 give 0x00030005; the unsigned casts keep the shift free of signed
    // overflow.
    return static_cast<int>(static_cast<uint32_t>(bank_->GetBankNumber()) << 16 |
                            static_cast<uint32_t>(data->GetNumber() & 0xFFFF));
}

bool SoundBase::IsStreamingBank() const {
    return bank_ != nullptr && bank_->GetKind() == Bank::kStreamingKind;
}

int SoundBase::ReleaseBankStreams() {
    return IsStreamingBank() ? bank_->ReleaseStreams(this) : -1;
}

int SoundBase::TryStart(bool* started) {
    *started = false;
    if (state_ == kInitialized || state_ == kWaitReady) {
        if (RunSoundMacro(*this, 0) == 4) {
            state_ = kEnded;
            return 0;
        }
    }
    if (state_ == kInitialized || state_ == kWaitReady || state_ == kRetryAdmission) {
        const SabFile::ISound* data = GetSoundData();
        Category* category = data != nullptr ? Category::Get(data->GetCategory()) : nullptr;
        if (category == nullptr) {
            state_ = kEnded;
            return -1;
        }
        switch (category->Admit(handle_)) {
        case 0:
            break;
        case 1:
            state_ = kEnded;
            return 0;
        case 2:
            state_ = kRetryAdmission;
            return 0;
        default:
            state_ = kEnded;
            return -1;
        }
    }
    // A streaming bank's streams serve one sound or music at a time.
    if (pauseState_ != kPaused && (!IsStreamingBank() || bank_->ClaimStreams(this) == 0)) {
        *started = true;
        // state_ is not changed here, so moving it on to playing is left to the caller.
        return 0;
    }
    // A paused sound waits here too; the next try skips macro and admission.
    state_ = kWaitStreams;
    return 0;
}

}  // namespace TAVO::Sd::Driver
