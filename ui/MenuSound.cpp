/*
 * Turns a menu sound kind into an effect number and sends it to the sound port; when the port's
 * header is absent, playing does nothing.
 */
#include "ui/MenuSound.h"

#include <cstdint>

#if __has_include("sound/game/SoundPort.h")
#include "sound/game/SoundPort.h"
#define MERIDIAN_HAS_SOUND_PORT 1
#endif

namespace {

// Indexed by kind: kind 3 gives effect 1.
constexpr int8_t menuSoundEffects[] = {0, 0, 0, 1, 85, 85, 6, 7};

// Hands the effect request to the sound port, which carries it out at once.
void sendMenuSoundCommand(int effect) {
#ifdef MERIDIAN_HAS_SOUND_PORT
    soundPortCommand.command = 0x18;
    soundPortCommand.p1 = static_cast<uint8_t>(effect);
    soundPortCommand.p2 = 0x80;
    soundPortCommand.p3 = 0x00;
    processSoundPortCommand();
#else
    (void)effect;
#endif
}

}  // namespace

int menuSoundEffect(int kind) {
    // The entries are one byte each, so sizeof is their count; kinds below 0 or from 8 up give -1.
    if (kind < 0 || kind >= static_cast<int>(sizeof(menuSoundEffects))) return -1;
    return menuSoundEffects[kind];
}

void playMenuSound(int kind) {
    const int effect = menuSoundEffect(kind);
    if (effect < 0) return;
    sendMenuSoundCommand(effect);
}
