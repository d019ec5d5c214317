#include "app/FrontEndSound.h"

#include "sound/game/SoundPort.h"

void stopMusicNow() {
    soundPortCommand = {0x10, 0x00, 0xFF, 0x00};
    processSoundPortCommand();
}
