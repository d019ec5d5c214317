/*
 * Forwards the engine's touch callbacks and the per-frame tick to one TouchDragState, which holds
 * all the state. The listener supplies a touch id and location, drag_ turns them into a vector and
 * the Decide bit, and the pad polls the result. The listener and the scheduled update both belong
 * to this node, so they run only while the layer is in a running scene.
 */
#include "ui/input/sticks/PersistentTouchHandler.h"

#include "engine/base/Create.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"

PersistentTouchHandler* PersistentTouchHandler::create() {
    return cocos2d::createWithInit<PersistentTouchHandler>();
}

PersistentTouchHandler* PersistentTouchHandler::getInstance() {
    static PersistentTouchHandler* instance = nullptr;
    // A failed creation leaves the pointer null, so the next call tries again and callers must
    // cope with null.
    if (instance == nullptr) {
        instance = create();
        if (instance != nullptr) {
            instance->retain();
        }
    }
    return instance;
}

bool PersistentTouchHandler::init() {
    if (!Layer::init()) {
        return false;
    }
    auto* listener = cocos2d::EventListenerTouchOneByOne::create();
    if (listener == nullptr) {
        return false;
    }
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](cocos2d::Touch* t, cocos2d::Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](cocos2d::Touch* t, cocos2d::Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](cocos2d::Touch* t, cocos2d::Event* e) { onTouchEnded(t, e); };
    listener->onTouchCancelled = [this](cocos2d::Touch* t, cocos2d::Event* e) { onTouchCancelled(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    drag_.tapState = 0;
    drag_.buttons = 0;
    scheduleUpdate();
    return true;
}

// Returning true claims the touch; otherwise the engine would send no move, end or cancel for it.
bool PersistentTouchHandler::onTouchBegan(cocos2d::Touch* touch, cocos2d::Event*) {
    return drag_.touchBegan(touch->getID(), touch->getLocation());
}

void PersistentTouchHandler::onTouchMoved(cocos2d::Touch* touch, cocos2d::Event*) {
    drag_.touchMoved(touch->getID(), touch->getLocation());
}

void PersistentTouchHandler::onTouchEnded(cocos2d::Touch* touch, cocos2d::Event*) {
    drag_.touchEnded(touch->getID());
}

void PersistentTouchHandler::onTouchCancelled(cocos2d::Touch* touch, cocos2d::Event*) {
    drag_.touchCancelled(touch->getID());
}

void PersistentTouchHandler::reset() {
    drag_.reset();
}

void PersistentTouchHandler::update(float) {
    drag_.update();
}
