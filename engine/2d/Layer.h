#pragma once

#include "engine/2d/Node.h"
#include "engine/events/EventKeyboard.h"

namespace cocos2d {

class Event;
class Touch;

// A full-screen node: content size = win size, anchor ignored for positioning
// (it only moves the pivot of scale and rotation). The handlers are empty
// virtuals that subclasses bind to listeners they register themselves.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    virtual void onKeyPressed(EventKeyboard::KeyCode keyCode, Event* event);
    virtual void onKeyReleased(EventKeyboard::KeyCode keyCode, Event* event);

protected:
    Layer();
};

}  // namespace cocos2d
