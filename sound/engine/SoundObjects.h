// The object a sound, music or instrument handle names, whichever manager
// holds it. Update-thread use: only that thread destroys these objects, so a
// result stays valid there until the owning manager's next update.
#pragma once

#include "sound/engine/VonaHandle.h"

namespace TAVO::Sd::Driver {

class SoundBase;

SoundBase* FindSoundObject(const VonaHandle& handle);

}  // namespace TAVO::Sd::Driver
