/*
 * Takes the action's target out of its parent, with cleanup, when the action executes.
 */
#include "engine/RemoveSelf.h"

#include "engine/Create.h"
#include "engine/Node.h"

namespace cocos2d {

RemoveSelf* RemoveSelf::create() { return createWithInit<RemoveSelf>(); }

void RemoveSelf::execute() {
    if (_target != nullptr) _target->removeFromParentAndCleanup(true);
}

}  // namespace cocos2d
