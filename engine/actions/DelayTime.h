/*
 * An interval action with an empty update(), so the inherited step() only counts time until
 * isDone().
 */
#pragma once

#include "engine/actions/ActionInterval.h"

namespace cocos2d {

// Does nothing for its duration.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }
    // Copies the duration, not the elapsed time.
    DelayTime* clone() const override { return create(_duration); }
    void update(float) override {}
};

}  // namespace cocos2d
