/*
 * Keeps the list of touches a listener has claimed and holds one reference on each while it is in
 * the list. Claiming adds the reference, and unclaiming gives it back. The destructor releases
 * what is still listed.
 */
#include "engine/events/EventListenerTouchOneByOne.h"

#include <algorithm>

#include "engine/base/Create.h"
#include "engine/events/Touch.h"

namespace cocos2d {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return createWithInit<EventListenerTouchOneByOne>();
}

EventListenerTouchOneByOne::~EventListenerTouchOneByOne() {
    for (Touch* t : _claimedTouches) t->release();
}

// Claimed touches stay with the original; the clone starts with none.
EventListenerTouchOneByOne* EventListenerTouchOneByOne::clone() {
    EventListenerTouchOneByOne* copy = create();
    if (copy != nullptr) {
        copy->onTouchBegan = onTouchBegan;
        copy->onTouchMoved = onTouchMoved;
        copy->onTouchEnded = onTouchEnded;
        copy->onTouchCancelled = onTouchCancelled;
        copy->_swallow = _swallow;
    }
    return copy;
}

bool EventListenerTouchOneByOne::claims(const Touch* touch) const {
    return std::find(_claimedTouches.begin(), _claimedTouches.end(), touch) != _claimedTouches.end();
}

void EventListenerTouchOneByOne::claim(Touch* touch) {
    // A second entry would hold a second reference, and unclaim takes out only one.
    if (claims(touch)) return;
    touch->retain();
    _claimedTouches.push_back(touch);
}

void EventListenerTouchOneByOne::unclaim(Touch* touch) {
    auto it = std::find(_claimedTouches.begin(), _claimedTouches.end(), touch);
    if (it == _claimedTouches.end()) return;
    _claimedTouches.erase(it);
    touch->release();
}

void EventListenerTouchOneByOne::unclaimAll() {
    for (Touch* t : _claimedTouches) t->release();
    _claimedTouches.clear();
}

}  // namespace cocos2d
