/*
 * A node that schedules its own updates and does nothing in them.
 */
#include "app/SoundLoopStub.h"

#include "engine/Create.h"

SoundLoopStub* SoundLoopStub::create() { return cocos2d::createWithInit<SoundLoopStub>(); }

bool SoundLoopStub::init() {
    if (!cocos2d::Node::init()) return false;
    scheduleUpdate();
    return true;
}

void SoundLoopStub::update(float) {}
