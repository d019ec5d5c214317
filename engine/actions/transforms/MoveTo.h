#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Types.h"

namespace cocos2d {

// Moves the target from its position at start to a point.
class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Vec2& position);
    bool init(float duration, const Vec2& position);
    MoveTo* clone() const override { return create(_duration, _end); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 _start;
    Vec2 _end;
};

}  // namespace cocos2d
