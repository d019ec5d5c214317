// How the field hands a four-byte command to the console sound port, the way
// translated field code does: the bytes go to the port's image address, then
// sendSoundPortCommand takes them (and clears them). A receiver set in the
// port's place takes the commands instead (the tests, which check what the
// field asks of the music).
#pragma once

#include <cstdint>
#include <functional>

#include "core/runtime/MemoryImage.h"

using FieldPortCommandReceiver = std::function<void(const uint8_t command[4])>;

// Puts receiver in the sound port's place; an empty one puts the port back.
// Main thread only.
void setFieldPortCommandReceiver(FieldPortCommandReceiver receiver);

// Hands {command, p1, p2, p3} to the receiver when one is set, else to the
// sound port through image.
void sendFieldPortCommand(MemoryImage& image, uint8_t command, uint8_t p1, uint8_t p2, uint8_t p3);
// Plays music m and remembers it as the current music (the one a fade back
// or a battle's return plays again).
void playFieldMusic(MemoryImage& image, uint8_t music);
