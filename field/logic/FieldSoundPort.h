// Hands a four-byte command to the console sound port the way translated
// field code does: the bytes go to the port's image address, then
// sendSoundPortCommand takes them (and clears them).
#pragma once

#include <cstdint>

#include "core/runtime/MemoryImage.h"
#include "sound/game/SoundPort.h"

inline void sendFieldPortCommand(MemoryImage& image, uint8_t command, uint8_t p1, uint8_t p2, uint8_t p3) {
    image.write8(kSoundPortImageAddress, command);
    image.write8(kSoundPortImageAddress + 1, p1);
    image.write8(kSoundPortImageAddress + 2, p2);
    image.write8(kSoundPortImageAddress + 3, p3);
    sendSoundPortCommand();
}
