/*
 * Builds animations, either empty or filled from a list of frames. The filled form starts from the
 * empty one and returns null if that could not be made.
 */
#include "engine/actions/transforms/Animation.h"

#include "engine/2d/SpriteFrame.h"
#include "engine/base/Create.h"

namespace cocos2d {

Animation* Animation::create() { return createWithInit<Animation>(); }

Animation* Animation::createWithSpriteFrames(const Vector<SpriteFrame*>& frames, float delay, unsigned int loops) {
    Animation* a = create();
    if (a != nullptr) {
        for (SpriteFrame* f : frames) a->addSpriteFrame(f);
        a->_delay = delay;
        a->_loops = loops;
    }
    return a;
}

}  // namespace cocos2d
