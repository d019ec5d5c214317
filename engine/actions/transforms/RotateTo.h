#pragma once

#include "engine/actions/ActionInterval.h"

namespace cocos2d {

// Turns the target to an angle the short way: the start angle is brought into
// (-360, 360) keeping its sign, the difference into [-180, 180].
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float angle);
    bool init(float duration, float angle);
    RotateTo* clone() const override { return create(_duration, _angle); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float _angle = 0.0f;
    float _start = 0.0f;
    float _diff = 0.0f;
};

}  // namespace cocos2d
