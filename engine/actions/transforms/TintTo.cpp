/*
 * Blends a node's colour towards a fixed goal, channel by channel, from the colour read at start.
 */
#include "engine/actions/transforms/TintTo.h"

#include "engine/2d/Node.h"
#include "engine/base/Create.h"

namespace cocos2d {

namespace {
// Returns the goal itself from t = 1 on, so the end does not depend on float rounding. Before that
// the fraction is dropped: 10 to 20 at t = 0.25 is 12.5, which gives 12.
GLubyte mix(GLubyte from, GLubyte to, float t) {
    if (t >= 1.0f) return to;
    return static_cast<GLubyte>(from + (static_cast<float>(to) - from) * t);
}
}  // namespace

TintTo* TintTo::create(float duration, GLubyte red, GLubyte green, GLubyte blue) {
    return create(duration, Color3B(red, green, blue));
}

TintTo* TintTo::create(float duration, const Color3B& color) { return createWithInit<TintTo>(duration, color); }

bool TintTo::init(float duration, const Color3B& color) {
    _to = color;
    return initWithDuration(duration);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getColor();
}

void TintTo::update(float t) {
    if (_target == nullptr || _stopped) return;
    _target->setColor(Color3B(mix(_from.r, _to.r, t), mix(_from.g, _to.g, t), mix(_from.b, _to.b, t)));
}

}  // namespace cocos2d
