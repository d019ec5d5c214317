#pragma once

#include <cstdint>

// The game-side sound control that heads the game-work object. This is the
// interface the rest of the game calls; the sound code supplies the real
// controller (tasks, files, the engine) behind it.
class SoundController {
public:
    SoundController() = default;
    SoundController(const SoundController&) = delete;
    SoundController& operator=(const SoundController&) = delete;
    ~SoundController() { shutdown(); }

    // Clamp to 0-100 and store.
    void setBgmVolume(int volume) { bgmVolume = clampVolume(volume); }
    void setSeVolume(int volume) { seVolume = clampVolume(volume); }
    // Stops everything; a second call does nothing.
    void shutdown() { isShutDown = true; }

    int32_t taskCount = 0;
    int32_t taskCounter = 0;
    int32_t masterVolume = 100;
    int32_t bgmVolume = 100;
    int32_t seVolume = 100;
    int32_t bgmLevel = 100;
    int32_t seLevel = 100;
    bool isShutDown = false;

private:
    static int32_t clampVolume(int volume) { return volume < 0 ? 0 : (volume > 100 ? 100 : volume); }
};
