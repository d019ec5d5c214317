/*
 * Supplies a node sized to the window, with touch and key handlers that do nothing until a
 * subclass overrides them. No listener is registered here.
 */
#include "engine/2d/Layer.h"

#include <new>

#include "engine/base/Director.h"

namespace cocos2d {

Layer::Layer() {
    _ignoreAnchorPointForPosition = true;
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

Layer* Layer::create() {
    Layer* layer = new (std::nothrow) Layer();
    if (layer != nullptr && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool Layer::init() {
    if (!Node::init()) return false;
    // The window size is read once, at init; a subclass wanting another size must set it
    // afterwards.
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

// False declines the touch, so an override must return true to receive its later events.
bool Layer::onTouchBegan(Touch*, Event*) { return false; }
void Layer::onTouchMoved(Touch*, Event*) {}
void Layer::onTouchEnded(Touch*, Event*) {}
void Layer::onTouchCancelled(Touch*, Event*) {}
void Layer::onKeyPressed(EventKeyboard::KeyCode, Event*) {}
void Layer::onKeyReleased(EventKeyboard::KeyCode, Event*) {}

}  // namespace cocos2d
