/*
 * Turns calls on a handle into engine work by two routes. Commands check the handle, pack their
 * arguments into an ACTION and submit it, so their result speaks of the submission and not of the
 * effect. Queries and bank operations work on the calling thread: they take the owning manager's
 * lock, look the object up and use it before the lock is released. A handle owns nothing and may
 * outlive its object, in which case the lookup gives null and the method returns its fallback
 * value.
 */
#include "sound/engine/VonaHandle.h"

#include "platform/Thread.h"
#include "sound/engine/ActionQueue.h"
#include "sound/engine/LayerObjects.h"
#include "sound/engine/Log.h"
#include "sound/engine/ReturnCode.h"
#include "sound/engine/managers/BankManager.h"
#include "sound/engine/managers/ManagerDump.h"
#include "sound/engine/managers/SoundManager.h"
#include "sound/engine/music/Music.h"
#include "sound/engine/music/Instrument.h"
#include "sound/engine/music/InstrumentManager.h"
#include "sound/engine/music/MusicManager.h"
#include "sound/engine/objects/Bank.h"
#include "sound/engine/objects/Sound.h"

namespace TAVO::Sd {
namespace {

using Driver::ACTION;
using Driver::FloatWord;
using Driver::IntWord;

bool isSoundObjectType(int type) {
    return type == kHandleSound || type == kHandleMusic || type == kHandleInstrument;
}

// A fade command on a sound, music or instrument (Stop, Pause, Resume).
int queueFade(const VonaHandle& handle, int type, float fadeTime, int curve) {
    if (handle.IsEmpty()) {
        return kResultEmptyHandle;
    }
    if (!isSoundObjectType(handle.GetType())) {
        return -1;  // layer objects never exist; other types have no such command
    }
    // The result is passed on unchanged, so a caller can receive kResultNoAction here, while the
    // music commands turn it into -1.
    return Driver::SubmitAction(type, [&](ACTION& action) {
        action.SetTarget(handle);
        action.args[0] = FloatWord(fadeTime);
        action.args[1] = IntWord(curve);
    });
}

// A music command; a layer object would pass its music, any other type an
// empty target that does nothing.
int queueMusic(const VonaHandle& handle, int type, int value) {
    if (handle.IsEmpty()) {
        return -1;
    }
    const int result = Driver::SubmitAction(type, [&](ACTION& action) {
        // With another type the action is still submitted, and the caller gets the result of that
        // submission rather than an error.
        if (handle.GetType() == kHandleMusic) {
            action.SetTarget(handle);
        }
        action.args[0] = IntWord(value);
    });
    return result == kResultNoAction ? -1 : result;
}

}  // namespace

// Packs type and slot into word 0: type 2, slot 5 and serial 7 give the words 0x00050002 and 7.
// The slot is cut to 16 bits, so 0x10000 would become slot 0; managers must keep their slots below
// that.
VonaHandle VonaHandle::Make(int type, int slot, uint32_t serial) {
    VonaHandle handle;
    handle.Set(static_cast<uint32_t>(type & 0xFF) | static_cast<uint32_t>(slot & 0xFFFF) << 16, serial);
    return handle;
}

// Moves the low half of word 0 to the high half and puts n below it, dropping this handle's slot
// and serial. A word 0 of 0x00050001 with n = 3 gives 0x00010003. Only the low 16 bits of n
// survive.
VonaHandle VonaHandle::MakeIndexed(int n) const {
    VonaHandle handle;
    handle.Set((w0 & 0xFFFF) << 16 | (static_cast<uint32_t>(n) & 0xFFFF), 0);
    return handle;
}

// Sounds and musics have separate actions, and the one for a music carries no curve, so curve is
// ignored there. Instruments get -1 although they accept Stop, Pause and Resume.
int VonaHandle::Play(float fadeTime, float startOffset, int curve) const {
    if (IsEmpty()) {
        return kResultEmptyHandle;
    }
    switch (GetType()) {
    case kHandleSound:
        return Driver::SubmitAction(10, [&](ACTION& action) {
            action.SetTarget(*this);
            action.args[0] = FloatWord(fadeTime);
            action.args[1] = FloatWord(startOffset);
            action.args[2] = IntWord(curve);
        });
    case kHandleMusic: {
        const int result = Driver::SubmitAction(28, [&](ACTION& action) {
            action.SetTarget(*this);
            action.args[0] = FloatWord(fadeTime);
            action.args[1] = FloatWord(startOffset);
        });
        return result == kResultNoAction ? -1 : result;
    }
    default:
        return -1;
    }
}

int VonaHandle::Stop(float fadeTime, int curve) const {
    return queueFade(*this, 11, fadeTime, curve);
}

int VonaHandle::Pause(float fadeTime, int curve) const {
    return queueFade(*this, 12, fadeTime, curve);
}

int VonaHandle::Resume(float fadeTime, int curve) const {
    return queueFade(*this, 13, fadeTime, curve);
}

int VonaHandle::SetVolume(float volume, float fadeTime, int curve) const {
    if (IsEmpty()) {
        return kResultEmptyHandle;
    }
    if (!isSoundObjectType(GetType())) {
        return -1;
    }
    return Driver::SubmitAction(14, [&](ACTION& action) {
        action.SetTarget(*this);
        action.args[0] = FloatWord(volume);
        action.args[1] = FloatWord(fadeTime);
        action.args[2] = IntWord(curve);
    });
}

// Unlike volume, pitch is refused with -1 for an instrument.
int VonaHandle::SetPitch(float pitch, float fadeTime) const {
    if (IsEmpty()) {
        return kResultEmptyHandle;
    }
    if (GetType() != kHandleSound && GetType() != kHandleMusic) {
        return -1;
    }
    return Driver::SubmitAction(15, [&](ACTION& action) {
        action.SetTarget(*this);
        action.args[0] = FloatWord(pitch);
        action.args[1] = FloatWord(fadeTime);
    });
}

// Only emptiness is checked here; a handle of any type is queued as the target.
int VonaHandle::StopBankSounds(float fadeTime) const {
    if (IsEmpty()) {
        return kResultEmptyHandle;
    }
    return Driver::SubmitAction(9, [&](ACTION& action) {
        action.SetTarget(*this);
        action.args[0] = FloatWord(fadeTime);
    });
}

int VonaHandle::SetNextSection(int section) const {
    return queueMusic(*this, 29, section);
}

int VonaHandle::SetMode(int mode) const {
    return queueMusic(*this, 33, mode);
}

namespace {

// A music ACTION with its argument words; refused for anything but a music.
template <class Fill>
int queueMusicWords(const VonaHandle& handle, int type, Fill fill) {
    // An empty handle gives -1 here, not the kResultEmptyHandle that Play and Stop return.
    if (handle.IsEmpty() || handle.GetType() != kHandleMusic) {
        return -1;
    }
    const int result = Driver::SubmitAction(type, [&](ACTION& action) {
        action.SetTarget(handle);
        fill(action);
    });
    return result == kResultNoAction ? -1 : result;
}

// Bar has to fit 16 signed bits, and beat and unit 8 each (-128 to 127), because the casts drop
// whatever lies above.
uint32_t timingWord(int bar, int beat, int unit) {
    return Magi::Timing{static_cast<int16_t>(bar), static_cast<int8_t>(beat), static_cast<int8_t>(unit)}.ToWord();
}

}  // namespace

int VonaHandle::JumpToTiming(int section, int bar, int beat, int unit) const {
    return queueMusicWords(*this, 37, [&](ACTION& action) {
        action.args[0] = IntWord(section);
        action.args[1] = timingWord(bar, beat, unit);
    });
}

// Fills five argument words, the most of any command here; the order must match what the executing
// side reads.
int VonaHandle::SetNextSectionAndTiming(int section, int bar, int beat, int unit, float offset, float fadeTime,
                                        bool useTransitionSound) const {
    return queueMusicWords(*this, 38, [&](ACTION& action) {
        action.args[0] = IntWord(section);
        action.args[1] = timingWord(bar, beat, unit);
        action.args[2] = FloatWord(offset);
        action.args[3] = FloatWord(fadeTime);
        action.args[4] = useTransitionSound ? 1u : 0u;
    });
}

int VonaHandle::SyncTo(int section, float crossfadeTime) const {
    return queueMusicWords(*this, 39, [&](ACTION& action) {
        action.args[0] = IntWord(section);
        action.args[1] = FloatWord(crossfadeTime);
    });
}

int VonaHandle::Start(int method) const {
    return queueMusic(*this, 40, method);
}

int VonaHandle::End(int method) const {
    return queueMusic(*this, 41, method);
}

namespace {

// The public state of a sound or music: 0 built, 1 initialised, 3 ended,
// 2 for everything between (its internal state 4, paused, gives 3).
int publicState(int internal) {
    switch (internal) {
    case 0:
        return 0;
    case 1:
        return 1;
    case 4:
        return 3;
    default:
        return 2;
    }
}

}  // namespace

// Returns 0 for an empty handle, for a type without a state and for an object that is gone, so 0
// alone does not prove that the object exists.
int VonaHandle::GetState() const {
    if (IsEmpty()) {
        return 0;
    }
    if (GetType() == kHandleMusic) {
        // Held across both the lookup and the read, since the update thread could otherwise delete
        // the object between them.
        platform::thread::ScopedCriticalSection guard(Magi::MusicManager::GetLock());
        const Magi::Music* music = Magi::MusicManager::GetMusic(*this);
        return music == nullptr ? 0 : publicState(music->GetState());
    }
    if (GetType() == kHandleInstrument) {
        platform::thread::ScopedCriticalSection guard(Magi::InstrumentManager::GetLock());
        const Magi::Instrument* instrument = Magi::InstrumentManager::GetInstrument(*this);
        return instrument == nullptr ? 0 : publicState(instrument->GetState());
    }
    if (GetType() != kHandleSound) {
        return 0;
    }
    // SoundManager::Update takes a sound off its list under this lock before destroying it, so a
    // sound found here stays alive until the guard ends.
    platform::thread::ScopedCriticalSection guard(Driver::SoundManager::GetLock());
    const Driver::Sound* sound = Driver::SoundManager::GetSound(*this);
    return sound == nullptr ? 0 : publicState(sound->GetState());
}

// For sounds only. *seconds is set to 0 before any check, so it is defined on failure too; seconds
// may be null, and the result then just tells whether the sound exists.
int VonaHandle::GetPlayTime(float* seconds) const {
    if (seconds != nullptr) {
        *seconds = 0.0f;
    }
    if (IsEmpty()) {
        return kResultEmptyHandle;
    }
    if (GetType() != kHandleSound) {
        return -1;
    }
    platform::thread::ScopedCriticalSection guard(Driver::SoundManager::GetLock());
    const Driver::Sound* sound = Driver::SoundManager::GetSound(*this);
    if (sound == nullptr) {
        return -1;
    }
    if (seconds != nullptr) {
        *seconds = sound->GetPlayTime();
    }
    return 0;
}

int VonaHandle::CreateSound(VonaHandle* out, int index, void* callback, int userValue, int extraValue) const {
    if (out != nullptr) {
        out->Clear();
    }
    // Kept through the whole creation so that the bank stays in place. This takes the bank lock
    // before the sound manager's, the order that code needing both has to follow.
    platform::thread::ScopedCriticalSection guard(Driver::BankManager::GetLock());
    Driver::Bank* bank = Driver::BankManager::GetBank(*this);
    if (bank == nullptr) {
        return -1;
    }
    return bank->CreateSound(out, index, callback, userValue, extraValue);
}

bool VonaHandle::IsBankLoaded() const {
    platform::thread::ScopedCriticalSection guard(Driver::BankManager::GetLock());
    const Driver::Bank* bank = Driver::BankManager::GetBank(*this);
    if (bank == nullptr) {
        return false;
    }
    // A music bank is judged by IsReady, the other kinds by IsLoaded.
    return bank->GetDataType() == Driver::Bank::kMusicBank ? bank->IsReady() : bank->IsLoaded();
}

// A result of 0 means either no references or no such bank.
int VonaHandle::GetBankRefCount() const {
    platform::thread::ScopedCriticalSection guard(Driver::BankManager::GetLock());
    const Driver::Bank* bank = Driver::BankManager::GetBank(*this);
    return bank != nullptr ? bank->GetRefCount() : 0;
}

// Asks for the bank's end and, unless noWait is set, blocks until it is gone, with no time limit.
// The waiting form must not be called on the update thread, which does the destroying, nor with
// the bank lock held, which would keep that thread out. A bank that is already gone gives 0.
int VonaHandle::DestroyBank(bool noWait) const {
    int result;
    {
        platform::thread::ScopedCriticalSection guard(Driver::BankManager::GetLock());
        Driver::Bank* bank = Driver::BankManager::GetBank(*this);
        if (bank == nullptr) {
            return 0;
        }
        result = bank->RequestFinish();
        const int references = bank->GetRefCount();
        if (references > 0) {
            if (bank->GetDataType() == Driver::Bank::kSoundBank || bank->GetDataType() == Driver::Bank::kMusicBank) {
                VONA_LOG_INFO("%s bank destroy. %d sounds force stop", bank->GetName(), references);
            } else {
                VONA_LOG_INFO("bank destroy. %d sounds force stop", references);
            }
        }
    }
    if (noWait) {
        // Only this form reports what RequestFinish returned; the waiting form drops it and
        // returns 0 at the end.
        return result;
    }
    // The update thread destroys the bank once what plays from it is gone.
    for (int poll = 1;; ++poll) {
        // Sleeps with the lock free, which gives the update thread its chance to destroy the bank.
        platform::thread::sleepMs(1);
        {
            platform::thread::ScopedCriticalSection guard(Driver::BankManager::GetLock());
            // Looked up afresh on each poll, because the earlier pointer may have died while the
            // lock was free.
            Driver::Bank* bank = Driver::BankManager::GetBank(*this);
            if (bank == nullptr) {
                // Gone from the lists; return once its owner callback ran.
                if (Driver::BankManager::GetDestroysInFlight() == 0) {
                    return 0;
                }
                // The bank is gone but a destroy is still in progress, possibly another bank's,
                // since the count covers them all.
                continue;
            }
            // The report comes once, on poll 1000, after at least about a second of 1 ms sleeps;
            // later polls go on waiting silently.
            if (poll != 1000) {
                continue;
            }
            VONA_LOG_ERROR("%s bank can't destroy [request:%d][refcnt:%d]", bank->GetName(),
                           bank->IsFinishRequested() ? 1 : 0, bank->GetRefCount());
        }
        // Outside the bank lock: the update thread takes it while it holds
        // the sequence and track locks.
        Driver::DumpManagers();
    }
}

}  // namespace TAVO::Sd
