/*
 * Wraps an action so that it plays on a node fixed at creation, while the wrapper itself is
 * started on another. Progress goes straight through to the inner action.
 */
#include "engine/actions/TargetedAction.h"

#include "engine/2d/Node.h"
#include "engine/base/Create.h"

namespace cocos2d {

TargetedAction* TargetedAction::create(Node* target, FiniteTimeAction* action) {
    return createWithInit<TargetedAction>(target, action);
}

bool TargetedAction::init(Node* target, FiniteTimeAction* action) {
    // Both are required, since later calls use _action without checking it.
    if (target == nullptr || action == nullptr) return false;
    safeAssign(_forcedTarget, target);
    safeAssign(_action, action);
    return initWithDuration(action->getDuration());
}

TargetedAction::~TargetedAction() {
    CC_SAFE_RELEASE(_forcedTarget);
    CC_SAFE_RELEASE(_action);
}

TargetedAction* TargetedAction::clone() const {
    // The inner action is cloned so the copies share no running state; the forced target stays the
    // same node.
    TargetedAction* a = create(_forcedTarget, _action->clone());
    return a;
}

void TargetedAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _action->startWithTarget(_forcedTarget);
}

void TargetedAction::stop() {
    _action->stop();
    ActionInterval::stop();
}

void TargetedAction::update(float t) {
    if (_stopped) return;
    _action->update(t);
}

}  // namespace cocos2d
