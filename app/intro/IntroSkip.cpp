/*
 * Turns a polled button release or a touch event into SceneFlow::advance(0); the first needs a
 * call every frame, the second is registered once.
 */
#include "app/intro/IntroSkip.h"

#include "engine/2d/Node.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "shell/SceneFlow.h"
#include "ui/input/PadButton.h"
#include "ui/input/VirtualController.h"

void reportOnDecideRelease() {
    if (currentVirtualController().getReleased() & PadButton::kDecide) SceneFlow::advance(0);
}

void addIntroTouchListener(cocos2d::Node* node) {
    cocos2d::EventListenerTouchOneByOne* listener = cocos2d::EventListenerTouchOneByOne::create();
    if (listener == nullptr) return;
    // Claims the touch; without true here onTouchEnded would not be called for it.
    listener->onTouchBegan = [](cocos2d::Touch*, cocos2d::Event*) { return true; };
    listener->onTouchEnded = [](cocos2d::Touch*, cocos2d::Event*) { SceneFlow::advance(0); };
    node->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
}
