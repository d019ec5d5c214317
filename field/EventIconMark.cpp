#include "field/EventIconMark.h"

#include "engine/Create.h"

EventIconMark* EventIconMark::create() { return cocos2d::createWithInit<EventIconMark>(); }

bool EventIconMark::init() {
    if (!cocos2d::Layer::init()) return false;
    scheduleUpdate();
    return true;
}

void EventIconMark::update(float) {}

void EventIconMark::onEnter() {
    cocos2d::Layer::onEnter();
    entered = 1;
}

void EventIconMark::onExit() {
    cocos2d::Layer::onExit();
    entered = 0;
}
