#include "sound/game/SoundTask.h"

#include <string>

#include "engine/base/LogOnce.h"
#include "sound/game/BankSlot.h"
#include "sound/game/SoundController.h"
#include "sound/game/SoundEngine.h"
#include "sound/game/SoundFile.h"

void SoundTask::renew(int newId) {
    id = newId;
    channel = -1;
    file = nullptr;
    valid = 0;
    playing = 0;
    paused = 0;
    finished = 0;
    volume = 0.0f;
}

void SoundTask::init(SoundFile* soundFile, int portChannel) {
    file = soundFile;
    channel = portChannel;
    valid = 1;
}

void SoundTask::detach() { file = nullptr; }

void SoundTask::update() {
    if (file == nullptr || soundEngine().getState(file->soundHandle) == 0) finished = 1;
}

void SoundTask::play(float time) {
    if (playing && !paused) return;
    if (soundEngineReady && file != nullptr) {
        // A bank the game data lacks, or one cut short or damaged, plays
        // nothing. Its bytes are offered once: the engine would refuse them
        // again, logging each time, as often as the piece is asked for.
        if (!file->bankRefused) {
            const BankSlotLoad load = loadBankSlot(&file->soundHandle, file->data, file->size, file->key());
            if (load == BankSlotLoad::kRefused) {
                file->bankRefused = true;
                const std::string path = SoundFile::bankPath(file->number, file->kind);
                cocos2d::logOnce(file->data == nullptr ? "sound: no bank " + path + "; it plays nothing"
                                                       : "sound: bank " + path + " does not load; it plays nothing");
            }
            // A start that finds every slot taken (kBusy) makes no new sound
            // and says nothing (the handle still names the sound before it,
            // which plays on): the slots come free as their sounds end.
        }
        soundEngine().play(file->soundHandle, 0.0f, time, -1);
    }
    playing = 1;
    paused = 0;
    finished = 0;
}

void SoundTask::stop() {
    if (soundEngineReady && file != nullptr) {
        soundEngine().stop(file->soundHandle, 0.0f, -1);
        unloadBankSlot(file->key());
    }
    playing = 0;
    paused = 0;
    finished = 1;
}

void SoundTask::pause() {
    if (soundEngineReady && file != nullptr) soundEngine().pause(file->soundHandle, 0.0f, -1);
    paused = 1;
}

void SoundTask::setSpeed(float ratio) {
    if (soundEngineReady && file != nullptr) soundEngine().setPitch(file->soundHandle, ratio, 0.0f);
}

void SoundTask::setVolume(float value) {
    if (controller != nullptr && file != nullptr) {
        const bool music = file->kind == SoundFile::kMusic;
        const int level = music ? controller->bgmLevel : controller->seLevel;
        const int setting = music ? controller->bgmVolume : controller->seVolume;
        float engineVolume = static_cast<float>(controller->masterVolume) / 100.0f;
        engineVolume *= value;
        engineVolume *= static_cast<float>(level) / 100.0f;
        engineVolume *= static_cast<float>(setting) / 100.0f;
        if (soundEngineReady) soundEngine().setVolume(file->soundHandle, engineVolume, 0.0f, -1);
    }
    volume = value;
}

void SoundTask::applyVolume() { setVolume(volume); }

float SoundTask::getPlayTime() {
    float seconds = 0.0f;
    if (file == nullptr || soundEngine().getPlayTime(file->soundHandle, &seconds) != 0) return 0.0f;
    return seconds;
}
