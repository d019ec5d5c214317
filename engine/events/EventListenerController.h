/*
 * Declares a listener of type GAME_CONTROLLER whose five public callbacks are filled in after
 * create.
 */
#pragma once

#include <functional>

#include "engine/events/EventListener.h"

namespace cocos2d {

class Controller;

class EventListenerController : public EventListener {
public:
    static EventListenerController* create();

    std::function<void(Controller*, Event*)> onConnected;
    std::function<void(Controller*, Event*)> onDisconnected;
    std::function<void(Controller*, int, Event*)> onKeyDown;
    std::function<void(Controller*, int, Event*)> onKeyUp;
    std::function<void(Controller*, int, Event*)> onAxisEvent;

    // Holds even when no callback is set, so a caller has to test each one before calling it.
    bool checkAvailable() override { return true; }
    EventListenerController* clone() override;

    EventListenerController() : EventListener(Type::GAME_CONTROLLER) {}
    bool init() { return true; }
};

}  // namespace cocos2d
