#pragma once

#include "engine/actions/ActionInterval.h"

namespace cocos2d {

// Adds an angle to the target's rotation over the duration.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float deltaAngle);
    bool init(float duration, float deltaAngle);
    RotateBy* clone() const override { return create(_duration, _delta); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float _delta = 0.0f;
    float _start = 0.0f;
};

}  // namespace cocos2d
