/*
 * Bends the progress computed by ActionInterval::step() and passes it to the inner action's
 * update(). The inner action is started and stopped with this one but not stepped, so its own
 * elapsed time stays at 0.
 */
#include "engine/actions/EaseQuarticActionOut.h"

#include "engine/base/Create.h"

namespace cocos2d {

EaseQuarticActionOut* EaseQuarticActionOut::create(ActionInterval* action) {
    return createWithInit<EaseQuarticActionOut>(action);
}

bool EaseQuarticActionOut::init(ActionInterval* action) {
    if (action == nullptr) return false;
    safeAssign(_inner, action);
    return initWithDuration(action->getDuration());
}

EaseQuarticActionOut::~EaseQuarticActionOut() { CC_SAFE_RELEASE(_inner); }

EaseQuarticActionOut* EaseQuarticActionOut::clone() const {
    // Clones the inner action too, since two copies sharing one would overwrite its target and
    // state.
    EaseQuarticActionOut* a = create(_inner->clone());
    return a;
}

void EaseQuarticActionOut::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void EaseQuarticActionOut::stop() {
    _inner->stop();
    ActionInterval::stop();
}

void EaseQuarticActionOut::update(float t) {
    if (_stopped) return;
    const float u = 1.0f - t;
    // Fast first, then slow: t = 0.5 gives 1 - 0.0625 = 0.9375.
    _inner->update(t >= 1.0f ? 1.0f : 1.0f - u * u * u * u);
}

}  // namespace cocos2d
