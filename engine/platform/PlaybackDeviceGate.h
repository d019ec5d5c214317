// Opening the default playback device on a machine without a sound card
// makes the sound library print its complaints (eight lines) every time.
// Once an open has failed while the system lists no playback device, the
// default device is not tried again until the system announces one: a
// session without a sound card prints those lines once, and a card plugged
// in later is opened at the next try after its announcement.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <mutex>

namespace cocos2d {

class PlaybackDeviceGate {
public:
    // The program's gate, which every opener of the default device shares
    // (the game's sound output and the movies' sound).
    static PlaybackDeviceGate& shared();

    // Opens the default playback device as SDL_OpenAudioDevice does; 0,
    // with SDL's error set, when it fails or while the gate is shut.
    SDL_AudioDeviceID openDefault(const SDL_AudioSpec& want, SDL_AudioSpec& have, int allowedChanges);

    // The announcements of new playback devices counted so far.
    uint64_t announcements() const;
    // False while an open failed with no playback device listed and none
    // has been announced since.
    bool mayOpen() const;
    // An open begun after `seenAnnouncements` announcements failed while
    // the system listed `listed` playback devices (negative: unknown). It
    // shuts the gate when none was listed and none announced meanwhile.
    void openFailed(uint64_t seenAnnouncements, int listed);
    // The system announced a playback device: the gate opens.
    void deviceAnnounced();

private:
    mutable std::mutex mutex_;
    uint64_t announcements_ = 0;
    bool shut_ = false;
};

}  // namespace cocos2d
