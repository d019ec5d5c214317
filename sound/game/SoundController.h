// The game's owner of everything it plays: the sound tasks (one per started
// music or effect), the volume settings and the sound port that turns the
// game's port commands into tasks. It heads the game-work object; building
// it starts the sound engine and shutting it down stops it. Finished tasks
// are kept as spares for later starts, so an effect started on every frame
// makes no new task once the spares are there.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>

#include "sound/game/SoundPort.h"

class SoundFile;
class SoundTask;

// Set once the sound engine has started; every engine call of the sound
// tasks is skipped while it is clear (the game then runs silent).
extern std::atomic<bool> soundEngineReady;

class SoundController {
public:
    // Levels at 100, then starts the engine.
    SoundController();
    SoundController(const SoundController&) = delete;
    SoundController& operator=(const SoundController&) = delete;
    ~SoundController();

    // Reads "Sound/vona.config" and starts the engine unless it runs;
    // returns whether it runs.
    bool initEngine();
    // Starts file on a port channel; returns 0. The start loads a bank of
    // its own and plays its new sound, which the file's sound handle then
    // names. The task that still plays the file on that channel makes the
    // start, keeping its place in the list: its engine calls go through
    // that handle, so a second task would only repeat them, while the
    // earlier sound plays on from its own bank. Otherwise a spare task
    // makes it at the end of the list.
    int play(SoundFile* file, int channel);
    // Once per frame: updates every task, asks the engine once to destroy
    // each bank nothing plays from any more, then takes the finished tasks
    // out of the list.
    void update();
    // Volume settings 0-100 (clamped); a change is applied to every task.
    void setBgmVolume(int volume);
    void setSeVolume(int volume);
    // percent / 100 to every task of the channel.
    void setChannelVolume(int channel, int percent);
    // Speed max(0, value / 255 + 1) to every task of the channel.
    void setChannelSpeed(int channel, int value);
    // The first task of the channel in list order exists and has not finished.
    bool isChannelRunning(int channel) const;
    // Seconds played by the first task of the channel; 0 when it has none.
    float channelPlayTime(int channel) const;
    // Runs visit on every task in list order under the port lock; the task
    // is valid only during its call.
    void forEachTask(const std::function<void(SoundTask&)>& visit) const;
    // Tasks in the list, finished ones included until the next update.
    size_t taskListSize() const;
    // Stops every task of the channel.
    void stopChannelTasks(int channel);
    // Stops every task that plays file and moves it, detached, to the
    // spares.
    void removeTasksOfFile(const SoundFile* file);
    // Stops and deletes every task, frees every sound file and bank and
    // destroys the engine. A second call does nothing.
    void shutdown();

    int32_t taskCount = 0;
    int32_t taskCounter = 0;
    int32_t masterVolume = 100;
    int32_t bgmVolume = 100;
    int32_t seVolume = 100;
    int32_t bgmLevel = 100;
    int32_t seLevel = 100;
    bool isShutDown = false;
    // The sound port's state; its lock also guards the task list.
    SoundPort port;

private:
    using TaskList = std::list<std::unique_ptr<SoundTask>>;

    // Spare tasks made with the controller: music and a few effects on both
    // effect channels at once need no more.
    static constexpr int kSpareTaskCount = 16;

    // The first task of the channel in list order, or null; the caller holds
    // the port lock for as long as it uses it.
    SoundTask* firstTaskOnChannelLocked(int channel) const;
    // The unfinished task playing file on channel, or null.
    SoundTask* playingTaskLocked(const SoundFile* file, int channel) const;
    // A spare task (a new one when none is left) moved to the end of the list.
    SoundTask& takeSpareTaskLocked();
    // Detaches the task and moves it to the spares; returns the next one.
    TaskList::iterator retireTaskLocked(TaskList::iterator task);

    TaskList tasks_;
    // Finished tasks kept for later starts; moving a task between the lists
    // moves its list node too, so neither allocates.
    TaskList spareTasks_;
};
