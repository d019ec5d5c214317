/*
 * Builds controller listeners through createWithInit. A clone is a fresh listener given copies of
 * the five callbacks and nothing else; a null result of create is passed on.
 */
#include "engine/events/EventListenerController.h"

#include "engine/base/Create.h"

namespace cocos2d {

EventListenerController* EventListenerController::create() { return createWithInit<EventListenerController>(); }

EventListenerController* EventListenerController::clone() {
    EventListenerController* copy = create();
    if (copy != nullptr) {
        copy->onConnected = onConnected;
        copy->onDisconnected = onDisconnected;
        copy->onKeyDown = onKeyDown;
        copy->onKeyUp = onKeyUp;
        copy->onAxisEvent = onAxisEvent;
    }
    return copy;
}

}  // namespace cocos2d
