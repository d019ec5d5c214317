/*
 * Declares an action that changes a node's two scale factors independently over its duration.
 */
#pragma once

#include "engine/actions/ActionInterval.h"

namespace cocos2d {

// Scales the target from its scale at start.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);
    // The copy takes the goal only; its starting factors come from whichever node it is started
    // on.
    ScaleTo* clone() const override { return create(_duration, _endX, _endY); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float _startX = 1.0f, _startY = 1.0f;
    float _endX = 1.0f, _endY = 1.0f;
};

}  // namespace cocos2d
