/*
 * Carries a loaded bank from initialization to the callback that lets its file go. The count of
 * references and the finish request together decide when a bank may be destroyed; neither is
 * enough alone. Once a finish is requested, CreateSound refuses new work and every Update pass
 * stops what still plays, gently at first and then at once. OnMemoryBank checks the file before it
 * hands over to the shared initialization, so the views made later rest on a header that passed.
 */
#include "sound/engine/objects/Bank.h"

#include "sound/engine/Log.h"
#include "sound/engine/managers/SoundManager.h"
#include "sound/engine/music/InstrumentManager.h"
#include "sound/engine/music/MusicManager.h"
#include "sound/engine/objects/Sound.h"

namespace TAVO::Sd::Driver {

bool Bank::IsDestroyable() const {
    return IsFinishRequested() && refCount_.load() < 1;
}

int Bank::Initialize(const BankInitialization& init) {
    handle_ = init.handle;
    callback_ = init.callback;
    userData_ = init.userData;
    dataType_ = init.dataType;
    refCount_.store(0);
    return 0;
}

void Bank::OnDestroy() {
    if (callback_ != nullptr) {
        callback_->OnDestroy(userData_);
    }
}

void Bank::Update(float elapsed) {
    if (IsFinishRequested()) {
        if (elapsed > 0.0f) {
            finishWait_ += elapsed;
        }
        StopAll(0.0f);
        if (finishWait_ >= kFinishGraceSeconds) {
            StopAllNow();
        }
    }
    if (IsDestroyable()) {
        reportState_.store(5);
    }
    reportState_.store(-1);  // no diagnostics report is ever sent
}

// Until Initialize sets the data type the number is -1, so a bank must be initialized before it
// goes into the hash table.
int Bank::GetHashKey() const {
    return HashTable::BucketOf(GetBankNumber());
}

int Bank::AddRef() {
    refCount_.fetch_add(1);
    int expected = -1;
    // Stores 4 only over -1, so another value stays as it is; the initial 3 lasts until the first
    // Update.
    reportState_.compare_exchange_strong(expected, 4);
    return 0;
}

int Bank::Release() {
    refCount_.fetch_sub(1);
    int expected = -1;
    reportState_.compare_exchange_strong(expected, 4);
    return 0;
}

int Bank::RequestFinish() {
    finishRequest_.store(1);
    return 0;
}

int Bank::StopAll(float fadeTime) {
    SoundManager::StopBankSounds(this, fadeTime);
    Magi::MusicManager::StopBank(this, fadeTime);
    if (Magi::InstrumentManager::IsInitialized()) {
        Magi::InstrumentManager::StopBank(this, fadeTime);
    }
    return 0;
}

int Bank::StopAllNow() {
    SoundManager::StopBankSoundsNow(this);
    Magi::MusicManager::StopBankNow(this);
    if (Magi::InstrumentManager::IsInitialized()) {
        Magi::InstrumentManager::StopBankNow(this);
    }
    return 0;
}

int Bank::CreateSound(VonaHandle* out, int index, void* callback, int userValue, int extraValue) {
    VonaHandle ignored;
    if (out == nullptr) {
        out = &ignored;
    }
    // Cleared before any check, so a refused call leaves the caller an empty handle and not an old
    // one.
    out->Clear();
    if (IsFinishRequested()) {
        return -1;
    }
    if (dataType_ == kMusicBank) {
        // Musics tell no listener: the callback object is for sounds.
        return Magi::MusicManager::CreateMusic(out, this, index, userValue, extraValue);
    }
    if (dataType_ != kSoundBank) {
        return -1;
    }
    SoundCreateParams params;
    params.bank = this;
    params.index = index;
    // A cast from void* adjusts nothing: the caller must have passed a SoundListener pointer, not
    // one to a derived object.
    params.listener = static_cast<SoundListener*>(callback);
    params.userValue = userValue;
    params.userValue2 = extraValue;
    return SoundManager::CreateSound(out, params);
}

int Bank::GetBankNumber() const {
    if (dataType_ != kSoundBank && dataType_ != kMusicBank) {
        return -1;
    }
    return GetAudioBinaryFile().GetBankNumber();
}

const char* Bank::GetName() const {
    if (dataType_ != kSoundBank && dataType_ != kMusicBank) {
        return "";
    }
    const char* name = GetAudioBinaryFile().GetName();
    return name != nullptr ? name : "";
}

uint32_t Bank::GetFileSize() const {
    return GetAudioBinaryFile().GetFileSize();
}

void Bank::Dump() const {
    VONA_LOG_INFO("[bank] %s h:%llx ref:%d finishrequest:%d", GetName(),
                  static_cast<unsigned long long>(handle_.ToU64()), refCount_.load(), finishRequest_.load());
}

int OnMemoryBank::Initialize(const BankInitialization& init) {
    const char* magic;
    switch (init.dataType) {
    case kSoundBank:
        magic = "sabf";
        break;
    case kMusicBank:
        magic = "mabf";
        break;
    default:
        VONA_LOG_ERROR("OnMemoryBank::Initialize unknown data type = %d", init.dataType);
        return -1;
    }
    const AudioBinaryFile file(init.file, init.size);
    if (!file.View().TagIs(0, magic)) {
        return -1;
    }
    if (!file.IsWellFormed(magic)) {
        VONA_LOG_ERROR("bank file is malformed [size:%zu][header size:%u]", init.size, file.GetFileSize());
        return -1;
    }
    file_ = init.file;
    size_ = file.GetFileSize();  // views end where the file says it ends
    // Comes last, so a file refused above leaves callback_ unset and OnDestroy has nothing to
    // call.
    return Bank::Initialize(init);
}

}  // namespace TAVO::Sd::Driver
