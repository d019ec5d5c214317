/*
 * Scales a node towards fixed x and y factors, each axis blended from its own value at start. The
 * single-factor factory passes the same value for both axes.
 */
#include "engine/actions/transforms/ScaleTo.h"

#include "engine/2d/Node.h"
#include "engine/base/Create.h"

namespace cocos2d {

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createWithInit<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    _endX = scaleX;
    _endY = scaleY;
    return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The scale is read when the action starts, so a change made after creation still counts as
    // the starting point. The target must not be null.
    _startX = target->getScaleX();
    _startY = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (_target == nullptr || _stopped) return;
    _target->setScale(lerpExact(_startX, _endX, t), lerpExact(_startY, _endY, t));
}

}  // namespace cocos2d
