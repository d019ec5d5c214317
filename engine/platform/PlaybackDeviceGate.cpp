/*
 * Wraps SDL's open of the default playback device in a flag and a counter kept behind one mutex.
 * openDefault reads the counter, opens the device with the lock released and reports a failure
 * along with the count it read, so deviceAnnounced may run on another thread at any moment in
 * between.
 */
#include "engine/platform/PlaybackDeviceGate.h"

namespace cocos2d {

PlaybackDeviceGate& PlaybackDeviceGate::shared() {
    // Never destroyed: a device may be opened or closed from an exit handler
    // that runs after the static destructors.
    static auto* gate = new PlaybackDeviceGate;
    return *gate;
}

SDL_AudioDeviceID PlaybackDeviceGate::openDefault(const SDL_AudioSpec& want, SDL_AudioSpec& have,
                                                  int allowedChanges) {
    if (!mayOpen()) {
        SDL_SetError("no playback device is listed; waiting for one to be plugged in");
        return 0;
    }
    // Read before the open: an announcement during it makes the counts differ, say 3 here and 4 in
    // openFailed, and the gate stays open.
    const uint64_t seen = announcements();
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, allowedChanges);
    if (id == 0) openFailed(seen, SDL_GetNumAudioDevices(0));
    return id;
}

uint64_t PlaybackDeviceGate::announcements() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return announcements_;
}

bool PlaybackDeviceGate::mayOpen() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return !shut_;
}

void PlaybackDeviceGate::openFailed(uint64_t seenAnnouncements, int listed) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (listed == 0 && announcements_ == seenAnnouncements) shut_ = true;
}

void PlaybackDeviceGate::deviceAnnounced() {
    std::lock_guard<std::mutex> lock(mutex_);
    ++announcements_;
    shut_ = false;
}

}  // namespace cocos2d
