/*
 * Creates a DelayTime by handing its duration to createWithInit.
 */
#include "engine/actions/DelayTime.h"

#include "engine/base/Create.h"

namespace cocos2d {

DelayTime* DelayTime::create(float duration) { return createWithInit<DelayTime>(duration); }

}  // namespace cocos2d
