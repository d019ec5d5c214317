/*
 * Moves a node along a straight line to a fixed point, with x and y blended separately.
 */
#include "engine/actions/transforms/MoveTo.h"

#include "engine/2d/Node.h"
#include "engine/base/Create.h"

namespace cocos2d {

MoveTo* MoveTo::create(float duration, const Vec2& position) { return createWithInit<MoveTo>(duration, position); }

bool MoveTo::init(float duration, const Vec2& position) {
    _end = position;
    return initWithDuration(duration);
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at start rather than at creation, so the node may move in between. Each update sets an
    // absolute position from it, overriding other moves made meanwhile.
    _start = target->getPosition();
}

void MoveTo::update(float t) {
    if (_target == nullptr || _stopped) return;
    _target->setPosition(Vec2(lerpExact(_start.x, _end.x, t), lerpExact(_start.y, _end.y, t)));
}

}  // namespace cocos2d
