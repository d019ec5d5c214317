/*
 * Passes the field's four-byte sound commands either to one process-wide receiver or through the
 * memory image to the sound port, and records the music on the way.
 */
#include "field/context/FieldSoundPort.h"

#include <utility>

#include "core/map/Work20000.h"
#include "sound/game/SoundPort.h"

namespace {

FieldPortCommandReceiver& fieldPortCommandReceiver() {
    static FieldPortCommandReceiver receiver;
    return receiver;
}

}  // namespace

void setFieldPortCommandReceiver(FieldPortCommandReceiver receiver) {
    fieldPortCommandReceiver() = std::move(receiver);
}

void sendFieldPortCommand(MemoryImage& image, uint8_t command, uint8_t p1, uint8_t p2, uint8_t p3) {
    if (fieldPortCommandReceiver()) {
        const uint8_t bytes[4] = {command, p1, p2, p3};
        fieldPortCommandReceiver()(bytes);
        return;
    }
    image.write8(kSoundPortImageAddress, command);
    image.write8(kSoundPortImageAddress + 1, p1);
    image.write8(kSoundPortImageAddress + 2, p2);
    image.write8(kSoundPortImageAddress + 3, p3);
    sendSoundPortCommand();
}

void playFieldMusic(MemoryImage& image, uint8_t music) {
    // Written before the command goes out, and whether or not a receiver takes it, so later
    // readers of the current music see this value.
    image.write8(serviceimage::kCurrentMusic, music);
    sendFieldPortCommand(image, soundcmd::kPlayMusic, music, 0, 0);
}
