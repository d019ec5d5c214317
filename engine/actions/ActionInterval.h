#pragma once

// An action over a duration. Its first step counts as elapsed time 0 whatever
// the frame's dt; later steps add dt. Progress t = min(1, elapsed / duration);
// a zero duration completes at the first step.

#include "engine/actions/Action.h"

namespace cocos2d {

class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float duration);
    float getElapsed() const { return _elapsed; }
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    ActionInterval* clone() const override = 0;

protected:
    float _elapsed = 0.0f;
    bool _firstTick = true;
};

// Linear interpolation that lands exactly on the end value at t >= 1.
inline float lerpExact(float from, float to, float t) { return t >= 1.0f ? to : from + (to - from) * t; }

}  // namespace cocos2d
