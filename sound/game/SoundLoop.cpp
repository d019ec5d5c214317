/*
 * Passes each scheduled frame to the sound port's update; init schedules nothing when the base
 * fails.
 */
#include "sound/game/SoundLoop.h"

#include "engine/base/Create.h"
#include "sound/game/SoundPort.h"

SoundLoop* SoundLoop::create() { return cocos2d::createWithInit<SoundLoop>(); }

bool SoundLoop::init() {
    if (!Node::init()) return false;
    scheduleUpdate();
    return true;
}

void SoundLoop::update(float) { runSoundLoopUpdate(); }
