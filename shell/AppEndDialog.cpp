#include "shell/AppEndDialog.h"

#include "engine/base/Create.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"

AppEndDialog* AppEndDialog::create() { return cocos2d::createWithInit<AppEndDialog>(); }

bool AppEndDialog::init() {
    if (!cocos2d::Layer::init()) return false;
    cocos2d::EventListenerKeyboard* listener = cocos2d::EventListenerKeyboard::create();
    if (listener == nullptr) return false;
    listener->onKeyPressed = [](cocos2d::EventKeyboard::KeyCode, cocos2d::Event*) {};
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}
