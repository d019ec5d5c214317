#include "app/FrontEndSound.h"

#include <cstdint>

#include "sound/game/SoundPort.h"

namespace {

// Sound-port command 0x10 (music) with music 0 at level 0xFF: silence now,
// no fade.
constexpr uint32_t kStopMusicNow = 0x1000FF00;

}  // namespace

void stopMusicNow() { sendSoundPortWord(kStopMusicNow); }
