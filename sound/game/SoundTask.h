// One started music or effect: the sound of a SoundFile playing on a port
// channel. Owned by the SoundController, which takes it back in the update
// after it finished and keeps it for a later start.
#pragma once

#include <cstdint>

class SoundController;
class SoundFile;

class SoundTask {
public:
    SoundTask(int id, SoundController* controller) : id(id), controller(controller) {}
    SoundTask(const SoundTask&) = delete;
    SoundTask& operator=(const SoundTask&) = delete;
    virtual ~SoundTask() = default;

    // Back to the state of a task just made, with id newId: a spare task
    // taken for a new start.
    void renew(int newId);
    virtual void init(SoundFile* file, int channel);
    // Forgets the file.
    virtual void detach();
    // Marks the task finished once its sound has ended. (The controller's
    // update then asks once for the banks nothing plays from any more.)
    virtual void update();
    // Loads the file into a bank slot and plays its sound from time
    // (seconds); nothing while already playing and not paused.
    virtual void play(float time);
    virtual void stop();
    virtual void pause();
    virtual void setSpeed(float ratio);
    // value 0-1, scaled by the controller's master volume and its music or
    // effect level and setting.
    virtual void setVolume(float value);
    virtual void applyVolume();
    // Seconds played; 0 when unknown.
    virtual float getPlayTime();

    int id = 0;
    int channel = -1;
    SoundFile* file = nullptr;
    int valid = 0;
    uint8_t playing = 0;
    uint8_t paused = 0;
    uint8_t finished = 0;
    float volume = 0.0f;
    SoundController* controller = nullptr;
};
