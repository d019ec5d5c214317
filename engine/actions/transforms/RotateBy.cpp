/*
 * Turns a node by a fixed amount, counted from its rotation at start.
 */
#include "engine/actions/transforms/RotateBy.h"

#include "engine/2d/Node.h"
#include "engine/base/Create.h"

namespace cocos2d {

RotateBy* RotateBy::create(float duration, float deltaAngle) {
    return createWithInit<RotateBy>(duration, deltaAngle);
}

bool RotateBy::init(float duration, float deltaAngle) {
    _delta = deltaAngle;
    return initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getRotation();
}

void RotateBy::update(float t) {
    if (_target == nullptr || _stopped) return;
    // Nothing is wrapped, so whole turns are played out: from 30 with a delta of 720, the rotation
    // is 390 at t = 0.5 and ends at 750.
    _target->setRotation(t >= 1.0f ? _start + _delta : _start + _delta * t);
}

}  // namespace cocos2d
