/*
 * Creates keyboard listeners through createWithInit and clones them by copying both key callbacks
 * into a fresh one, unless create returned null.
 */
#include "engine/events/EventListenerKeyboard.h"

#include "engine/base/Create.h"

namespace cocos2d {

EventListenerKeyboard* EventListenerKeyboard::create() { return createWithInit<EventListenerKeyboard>(); }

EventListenerKeyboard* EventListenerKeyboard::clone() {
    EventListenerKeyboard* copy = create();
    if (copy != nullptr) {
        copy->onKeyPressed = onKeyPressed;
        copy->onKeyReleased = onKeyReleased;
    }
    return copy;
}

}  // namespace cocos2d
