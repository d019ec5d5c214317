/*
 * Declares a listener of type KEYBOARD with one callback for presses and one for releases.
 */
#pragma once

#include <functional>

#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListener.h"

namespace cocos2d {

// Receives every key press and release (no swallowing).
class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();

    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyPressed;
    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyReleased;

    // Either callback is enough, so a caller has to test the one it is about to call.
    bool checkAvailable() override { return onKeyPressed || onKeyReleased; }
    EventListenerKeyboard* clone() override;

    EventListenerKeyboard() : EventListener(Type::KEYBOARD) {}
    bool init() { return true; }
};

}  // namespace cocos2d
