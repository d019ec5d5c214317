/*
 * Turns play requests into SoundTask objects and carries them from start to retirement. tasks_
 * holds the started tasks and spareTasks_ those waiting for reuse; play() moves one from the
 * second to the first, and update() moves it back once it has finished. port.soundPortMutex guards
 * both lists, and methods ending in Locked expect the caller to hold it. The constructor starts
 * the engine, and shutdown() takes down tasks, files, banks and engine in that order.
 */
#include "sound/game/SoundController.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <mutex>
#include <string>

#include "core/files/FileAccess.h"
#include "engine/base/LogOnce.h"
#include "sound/engine/AudioSettings.h"
#include "sound/game/BankSlot.h"
#include "sound/game/SoundEngine.h"
#include "sound/game/SoundFile.h"
#include "sound/game/SoundPort.h"
#include "sound/game/SoundTask.h"

// True from a successful create() until shutdown() has destroyed the engine; initEngine() returns
// at once while it is set.
std::atomic<bool> soundEngineReady{false};

namespace {

constexpr const char* kConfigPath = "Sound/vona.config";

int clampVolume(int volume) { return std::clamp(volume, 0, 100); }

}  // namespace

SoundController::SoundController() {
    for (int i = 0; i < kSpareTaskCount; ++i) spareTasks_.push_back(std::make_unique<SoundTask>(0, this));
    initEngine();
}

SoundController::~SoundController() { shutdown(); }

// A missing config does not end the start-up: create() is still called, with null data and size 0,
// and its result alone decides whether the engine counts as ready.
bool SoundController::initEngine() {
    if (soundEngineReady) return true;
    size_t size = 0;
    uint8_t* config = readFile(kConfigPath, &size);
    if (config == nullptr) {
        // Game data without sound: the game runs silent, which is worth one
        // line rather than the engine's start-up errors.
        cocos2d::logOnce(std::string("info: no ") + kConfigPath + " in the game data; playing without sound");
    }
    TAVO::Sd::AudioSettings settings;
    settings.mallocHook = &std::malloc;
    settings.freeHook = &std::free;
    settings.host = nullptr;
    settings.bankCount = 64;
    settings.bankListCount = 1;
    settings.trackCount = 96;
    settings.musicTrackCount = 32;
    settings.instrumentCount = 0;
    settings.musicCount = 8;
    settings.eventCount = 64;
    settings.actionCount = 1024;
    settings.configData = config;
    settings.configSize = config != nullptr ? size : 0;
    settings.renderThreadPriority = 15;
    settings.engineThreadPriority = 0;
    settings.renderThreadAffinity = -1;
    settings.engineThreadAffinity = -1;
    settings.secondOutput = 0;
    if (soundEngine().create(settings) == 0) soundEngineReady = true;
    std::free(config);  // the engine keeps its own copy
    return soundEngineReady;
}

// Finished tasks are passed over, as they only wait to be retired. A null file matches none, so
// play() then takes a spare task.
SoundTask* SoundController::playingTaskLocked(const SoundFile* file, int channel) const {
    if (file == nullptr) return nullptr;
    for (const auto& task : tasks_) {
        if (task->file == file && task->channel == channel && !task->finished) return task.get();
    }
    return nullptr;
}

SoundTask& SoundController::takeSpareTaskLocked() {
    if (spareTasks_.empty()) spareTasks_.push_back(std::make_unique<SoundTask>(0, this));
    // Splicing relinks the list node, so the task keeps its address and nothing is allocated.
    tasks_.splice(tasks_.end(), spareTasks_, spareTasks_.begin());
    ++taskCount;
    return *tasks_.back();
}

SoundController::TaskList::iterator SoundController::retireTaskLocked(TaskList::iterator task) {
    (*task)->detach();
    // Taken before the splice; afterwards the iterator belongs to spareTasks_ and its successor
    // would be found there.
    const auto next = std::next(task);
    spareTasks_.splice(spareTasks_.end(), tasks_, task);
    --taskCount;
    return next;
}

int SoundController::play(SoundFile* file, int channel) {
    std::lock_guard<std::recursive_mutex> lock(port.soundPortMutex);
    // A file still playing on the same channel is started again in its own task instead of being
    // layered; any other request gets a further task.
    SoundTask* task = playingTaskLocked(file, channel);
    if (task == nullptr) task = &takeSpareTaskLocked();
    task->renew(taskCounter);
    task->init(file, channel);
    task->play(0.0f);
    ++taskCounter;
    return 0;
}

void SoundController::update() {
    std::lock_guard<std::recursive_mutex> lock(port.soundPortMutex);
    for (const auto& task : tasks_) task->update();
    // Takes bankSlotMutex while soundPortMutex is held, which is the order the two locks must
    // keep.
    destroyUnusedBanks();
    for (auto it = tasks_.begin(); it != tasks_.end();) {
        it = (*it)->finished ? retireTaskLocked(it) : std::next(it);
    }
}

void SoundController::setBgmVolume(int volume) {
    std::lock_guard<std::recursive_mutex> lock(port.soundPortMutex);
    const int clamped = clampVolume(volume);
    if (clamped == bgmVolume) return;
    bgmVolume = clamped;
    for (const auto& task : tasks_) task->applyVolume();
}

void SoundController::setSeVolume(int volume) {
    std::lock_guard<std::recursive_mutex> lock(port.soundPortMutex);
    const int clamped = clampVolume(volume);
    if (clamped == seVolume) return;
    seVolume = clamped;
    for (const auto& task : tasks_) task->applyVolume();
}

void SoundController::setChannelVolume(int channel, int percent) {
    std::lock_guard<std::recursive_mutex> lock(port.soundPortMutex);
    for (const auto& task : tasks_) {
        if (task->channel == channel) task->setVolume(static_cast<float>(percent) / 100.0f);
    }
}

void SoundController::setChannelSpeed(int channel, int value) {
    std::lock_guard<std::recursive_mutex> lock(port.soundPortMutex);
    // Value 0 gives the plain speed 1.0, 255 gives 2.0 and -255 gives 0.0; anything lower is held
    // at 0.
    const float ratio = std::max(0.0f, static_cast<float>(value) / 255.0f + 1.0f);
    for (const auto& task : tasks_) {
        if (task->channel == channel) task->setSpeed(ratio);
    }
}

// New tasks join at the end, so this is the one listed longest on the channel, even if it has
// finished and is not yet retired.
SoundTask* SoundController::firstTaskOnChannelLocked(int channel) const {
    for (const auto& task : tasks_) {
        if (task->channel == channel) return task.get();
    }
    return nullptr;
}

bool SoundController::isChannelRunning(int channel) const {
    std::lock_guard<std::recursive_mutex> lock(port.soundPortMutex);
    const SoundTask* task = firstTaskOnChannelLocked(channel);
    return task != nullptr && !task->finished;
}

float SoundController::channelPlayTime(int channel) const {
    std::lock_guard<std::recursive_mutex> lock(port.soundPortMutex);
    SoundTask* task = firstTaskOnChannelLocked(channel);
    return task != nullptr ? task->getPlayTime() : 0.0f;
}

// visit runs with the mutex held. It must not retire tasks, for instance through update() or
// removeTasksOfFile(), because the loop would lose its place in tasks_.
void SoundController::forEachTask(const std::function<void(SoundTask&)>& visit) const {
    std::lock_guard<std::recursive_mutex> lock(port.soundPortMutex);
    for (const auto& task : tasks_) visit(*task);
}

size_t SoundController::taskListSize() const {
    std::lock_guard<std::recursive_mutex> lock(port.soundPortMutex);
    return tasks_.size();
}

void SoundController::stopChannelTasks(int channel) {
    std::lock_guard<std::recursive_mutex> lock(port.soundPortMutex);
    for (const auto& task : tasks_) {
        if (task->channel == channel) task->stop();
    }
}

// Retires the file's tasks at once, without waiting for update(), so that afterwards no task in
// tasks_ refers to this file.
void SoundController::removeTasksOfFile(const SoundFile* file) {
    std::lock_guard<std::recursive_mutex> lock(port.soundPortMutex);
    for (auto it = tasks_.begin(); it != tasks_.end();) {
        SoundTask& task = **it;
        if (task.file != file) {
            ++it;
            continue;
        }
        if (!task.finished) task.stop();
        it = retireTaskLocked(it);
    }
}

void SoundController::shutdown() {
    std::unique_lock<std::recursive_mutex> lock(port.soundPortMutex);
    // A second call, such as the destructor's after an explicit shutdown, ends here.
    if (isShutDown) return;
    isShutDown = true;
    for (const auto& task : tasks_) {
        task->stop();
        task->detach();
    }
    tasks_.clear();
    spareTasks_.clear();
    taskCount = 0;
    freeAllSoundFiles(*this);
    if (!soundEngineReady) return;
    // This only asks for the banks to go. It has released bankSlotMutex again when it returns,
    // which the callbacks during destroy() depend on.
    destroyAllBankSlots();
    // The engine drains every bank now, whose callbacks take bankSlotMutex.
    soundEngine().destroy();
    soundEngineReady = false;
    // Has to follow destroy(), since the engine reads its banks from these copies until then.
    freeLeftoverBankCopies();
}
