/*
 * Declares the event that carries a touch phase together with the touches it concerns.
 */
#pragma once

#include <vector>

#include "engine/events/Event.h"

namespace cocos2d {

class Touch;

class EventTouch : public Event {
public:
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };

    EventTouch() : Event(Type::TOUCH) {}
    EventCode getEventCode() const { return _eventCode; }
    void setEventCode(EventCode code) { _eventCode = code; }
    const std::vector<Touch*>& getTouches() const { return _touches; }
    void setTouches(const std::vector<Touch*>& touches) { _touches = touches; }

private:
    EventCode _eventCode = EventCode::BEGAN;
    // Plain pointers, not retained here: the touches must stay alive while the event is in use.
    std::vector<Touch*> _touches;
};

}  // namespace cocos2d
