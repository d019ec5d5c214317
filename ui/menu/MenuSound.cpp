/*
 * Looks up the effect number of a sound kind in a small table and sends it to the sound port as
 * one command.
 */
#include "ui/menu/MenuSound.h"

#include <cstdint>

#include "sound/game/SoundPort.h"

namespace {

constexpr int8_t menuSoundEffects[] = {0, 0, 0, 1, 85, 85, 6, 7};

}  // namespace

int menuSoundEffect(int kind) {
    // Entries are one byte each, so sizeof equals their count.
    if (kind < 0 || kind >= static_cast<int>(sizeof(menuSoundEffects))) return -1;
    return menuSoundEffects[kind];
}

void playMenuSound(int kind) {
    const int effect = menuSoundEffect(kind);
    if (effect < 0) return;
    SoundPort* port = soundPort();
    if (port == nullptr) return;
    port->soundPortCommand = {soundcmd::kPlayEffectChannel1, static_cast<uint8_t>(effect), 0x80, 0x00};
    processSoundPortCommand();
}
