/*
 * Turns frame times into progress from 0 to 1 and passes it to update().
 */
#include "engine/actions/ActionInterval.h"

namespace cocos2d {

bool ActionInterval::initWithDuration(float duration) {
    _duration = duration > 0.0f ? duration : 0.0f;
    _elapsed = 0.0f;
    _firstTick = true;
    return true;
}

// The _firstTick test keeps a zero-duration action from counting as done before its first step.
bool ActionInterval::isDone() const { return !_firstTick && _elapsed >= _duration; }

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0.0f;
    _firstTick = true;
}

void ActionInterval::step(float dt) {
    if (_firstTick) {
        _firstTick = false;
        _elapsed = 0.0f;
    } else {
        // Not clamped to the duration: with duration 0.5 and dt 0.2 it reaches 0.6 while t stops
        // at 1, and RepeatForever reads the surplus.
        _elapsed += dt;
    }
    float t = 1.0f;
    if (_duration > 0.0f) {
        t = _elapsed / _duration;
        if (t > 1.0f) t = 1.0f;
        if (t < 0.0f) t = 0.0f;
    }
    update(t);
}

}  // namespace cocos2d
