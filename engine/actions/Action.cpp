/*
 * Default action behaviour: starting records the target and clears the stopped flag, while step()
 * and update() do nothing.
 */
#include "engine/actions/Action.h"

namespace cocos2d {

void Action::startWithTarget(Node* target) {
    _originalTarget = target;
    _target = target;
    _stopped = false;
}

void Action::stop() { _stopped = true; }

void Action::step(float) {}

void Action::update(float) {}

}  // namespace cocos2d
