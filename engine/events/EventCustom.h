/*
 * Pairs an event name, which the dispatcher compares with a custom listener's name, with an
 * untyped pointer the event neither owns nor frees.
 */
#pragma once

#include <string>

#include "engine/events/Event.h"

namespace cocos2d {

class EventCustom : public Event {
public:
    explicit EventCustom(const std::string& eventName) : Event(Type::CUSTOM), _eventName(eventName) {}
    void setUserData(void* data) { _userData = data; }
    void* getUserData() const { return _userData; }
    const std::string& getEventName() const { return _eventName; }

private:
    std::string _eventName;
    void* _userData = nullptr;
};

}  // namespace cocos2d
