/*
 * Turns the first step() or direct update() after a start into one execute() call.
 */
#include "engine/actions/ActionInstant.h"

namespace cocos2d {

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _done = false;
}

void ActionInstant::step(float) { update(1.0f); }

void ActionInstant::update(float) {
    if (_done) return;
    // Set before execute(), so a nested update() cannot run the effect twice.
    _done = true;
    execute();
}

}  // namespace cocos2d
