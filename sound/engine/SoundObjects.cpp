/*
 * Finds the object behind a sound, music or instrument handle by asking the manager its type
 * belongs to, and gives null for other types.
 */
#include "sound/engine/SoundObjects.h"

#include "sound/engine/managers/SoundManager.h"
#include "sound/engine/music/Instrument.h"
#include "sound/engine/music/InstrumentManager.h"
#include "sound/engine/music/Music.h"
#include "sound/engine/music/MusicManager.h"
#include "sound/engine/objects/Sound.h"

namespace TAVO::Sd::Driver {

SoundBase* FindSoundObject(const VonaHandle& handle) {
    if (handle.GetType() == kHandleMusic) {
        return Magi::MusicManager::GetMusic(handle);  // only the update thread deletes musics
    }
    if (handle.GetType() == kHandleInstrument) {
        return Magi::InstrumentManager::GetInstrument(handle);  // only the update thread deletes instruments
    }
    if (handle.GetType() != kHandleSound) {
        return nullptr;
    }
    // The lock is released on return and does not protect the result, which stays valid only
    // because deletion happens on the calling thread.
    platform::thread::ScopedCriticalSection guard(SoundManager::GetLock());
    return SoundManager::GetSound(handle);
}

}  // namespace TAVO::Sd::Driver
