/*
 * Steps the inner action itself, bypassing the progress computation of ActionInterval, and starts
 * it again on the same target once it is done.
 */
#include "engine/actions/RepeatForever.h"

#include "engine/base/Create.h"

namespace cocos2d {

RepeatForever* RepeatForever::create(ActionInterval* action) { return createWithInit<RepeatForever>(action); }

bool RepeatForever::init(ActionInterval* action) {
    if (action == nullptr) return false;
    safeAssign(_inner, action);
    return initWithDuration(action->getDuration());
}

RepeatForever::~RepeatForever() { CC_SAFE_RELEASE(_inner); }

RepeatForever* RepeatForever::clone() const {
    RepeatForever* a = create(_inner->clone());
    return a;
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void RepeatForever::stop() {
    _inner->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    if (_stopped) return;
    // The inner step may drop the last other reference to this action, and _stopped is read
    // afterwards.
    retain();
    _inner->step(dt);
    if (!_stopped && _inner->isDone()) {
        // Read before the restart sets elapsed back to 0. With duration 1 and elapsed 1.3, the new
        // pass steps by 0, then by 0.3.
        const float excess = _inner->getElapsed() - _inner->getDuration();
        _inner->stop();
        _inner->startWithTarget(_target);
        _inner->step(0.0f);  // the first step of a pass counts as time 0
        if (!_stopped && excess > 0.0f) _inner->step(excess);
    }
    release();
}

}  // namespace cocos2d
