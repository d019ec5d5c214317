/*
 * Rotates a node towards an absolute angle, working out the signed turn once at start and then
 * adding a share of it on each update.
 */
#include "engine/actions/transforms/RotateTo.h"

#include <cmath>

#include "engine/2d/Node.h"
#include "engine/base/Create.h"

namespace cocos2d {

RotateTo* RotateTo::create(float duration, float angle) { return createWithInit<RotateTo>(duration, angle); }

bool RotateTo::init(float duration, float angle) {
    _angle = angle;
    return initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = std::fmod(target->getRotation(), 360.0f);
    _diff = _angle - _start;
    // From 350 to 10 the difference is -340, which becomes +20, so the node turns forward and ends
    // at 370, not 10.
    if (_diff > 180.0f) _diff -= 360.0f;
    if (_diff < -180.0f) _diff += 360.0f;
}

void RotateTo::update(float t) {
    if (_target == nullptr || _stopped) return;
    _target->setRotation(t >= 1.0f ? _start + _diff : _start + _diff * t);
}

}  // namespace cocos2d
