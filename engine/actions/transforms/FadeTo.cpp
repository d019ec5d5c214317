/*
 * Fades a node by blending between the opacity read at start and a fixed goal. The fade-in and
 * fade-out factories use the same code with their own goals.
 */
#include "engine/actions/transforms/FadeTo.h"

#include "engine/2d/Node.h"
#include "engine/base/Create.h"

namespace cocos2d {

FadeTo* FadeTo::create(float duration, GLubyte opacity) { return createWithInit<FadeTo>(duration, opacity); }
FadeIn* FadeIn::create(float duration) { return createWithInit<FadeIn>(duration); }
FadeOut* FadeOut::create(float duration) { return createWithInit<FadeOut>(duration); }

bool FadeTo::init(float duration, GLubyte opacity) {
    _to = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getOpacity();
}

void FadeTo::update(float t) {
    if (_target == nullptr || _stopped) return;
    // The cast drops the fraction: 255 to 0 at t = 0.5 is 127.5, set as 127. From t = 1 on the
    // goal is used directly.
    const GLubyte value =
        t >= 1.0f ? _to : static_cast<GLubyte>(_from + (static_cast<float>(_to) - _from) * t);
    _target->setOpacity(value);
}

}  // namespace cocos2d
