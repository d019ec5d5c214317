#include "shell/AppEndDialog.h"

#include "engine/Create.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerKeyboard.h"

AppEndDialog* AppEndDialog::create() { return cocos2d::createWithInit<AppEndDialog>(); }

bool AppEndDialog::init() {
    if (!cocos2d::Layer::init()) return false;
    cocos2d::EventListenerKeyboard* listener = cocos2d::EventListenerKeyboard::create();
    if (listener == nullptr) return false;
    listener->onKeyPressed = [](cocos2d::EventKeyboard::KeyCode, cocos2d::Event*) {};
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}
