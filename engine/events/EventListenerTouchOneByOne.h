#pragma once

#include <functional>
#include <vector>

#include "engine/events/EventListener.h"

namespace cocos2d {

class Touch;

// A listener whose began returns true claims the touch and receives its
// moved/ended/cancelled. A swallowing listener that claims a touch hides its
// began from every later listener.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    ~EventListenerTouchOneByOne() override;

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { _swallow = swallow; }
    bool isSwallowTouches() const { return _swallow; }
    bool checkAvailable() override { return static_cast<bool>(onTouchBegan); }
    EventListenerTouchOneByOne* clone() override;

    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}
    bool init() { return true; }

private:
    friend class EventDispatcher;
    bool claims(const Touch* touch) const;
    void claim(Touch* touch);
    void unclaim(Touch* touch);
    // Lets go of every touch it claimed (a removed listener hears no more
    // of them).
    void unclaimAll();

    bool _swallow = false;
    std::vector<Touch*> _claimedTouches;
};

}  // namespace cocos2d
