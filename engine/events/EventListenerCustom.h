/*
 * Declares a listener of type CUSTOM that pairs one event name with one callback; the callback is
 * private but open to EventDispatcher.
 */
#pragma once

#include <functional>
#include <string>

#include "engine/events/EventListener.h"

namespace cocos2d {

class EventCustom;

// Receives custom events of one name.
class EventListenerCustom : public EventListener {
public:
    static EventListenerCustom* create(const std::string& eventName,
                                       const std::function<void(EventCustom*)>& callback);
    bool init(const std::string& eventName, const std::function<void(EventCustom*)>& callback);

    // A listener made with an empty function reports itself unavailable, as there would be nothing
    // to call.
    bool checkAvailable() override { return static_cast<bool>(_callback); }
    EventListenerCustom* clone() override;
    const std::string& getEventName() const { return getCustomName(); }

    EventListenerCustom() : EventListener(Type::CUSTOM) {}

private:
    friend class EventDispatcher;
    std::function<void(EventCustom*)> _callback;
};

}  // namespace cocos2d
