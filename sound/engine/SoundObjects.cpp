#include "sound/engine/SoundObjects.h"

#include "sound/engine/SoundManager.h"
#include "sound/engine/objects/Sound.h"

namespace TAVO::Sd::Driver {

SoundBase* FindSoundObject(const VonaHandle& handle) {
    if (handle.GetType() != kHandleSound) {
        return nullptr;  // musics and instruments are not part of the engine yet
    }
    platform::thread::ScopedCriticalSection guard(SoundManager::GetLock());
    return SoundManager::GetSound(handle);
}

}  // namespace TAVO::Sd::Driver
