/*
 * Takes the action's target out of its parent, with cleanup, when the action executes.
 */
#include "engine/actions/RemoveSelf.h"

#include "engine/2d/Node.h"
#include "engine/base/Create.h"

namespace cocos2d {

RemoveSelf* RemoveSelf::create() { return createWithInit<RemoveSelf>(); }

void RemoveSelf::execute() {
    if (_target != nullptr) _target->removeFromParentAndCleanup(true);
}

}  // namespace cocos2d
