/*
 * Creates listeners for custom events, keeping the event name in the base class and the callback
 * here.
 */
#include "engine/events/EventListenerCustom.h"

#include "engine/base/Create.h"

namespace cocos2d {

EventListenerCustom* EventListenerCustom::create(const std::string& eventName,
                                                 const std::function<void(EventCustom*)>& callback) {
    return createWithInit<EventListenerCustom>(eventName, callback);
}

bool EventListenerCustom::init(const std::string& eventName, const std::function<void(EventCustom*)>& callback) {
    setCustomName(eventName);
    _callback = callback;
    return true;
}

// Goes through create again, so the clone is set up by the same init.
EventListenerCustom* EventListenerCustom::clone() { return create(getEventName(), _callback); }

}  // namespace cocos2d
