/*
 * Declares an action that changes a node's colour, with the goal given as three channels or as one
 * colour.
 */
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Types.h"

namespace cocos2d {

// Changes the target's colour from its colour at start.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, GLubyte red, GLubyte green, GLubyte blue);
    static TintTo* create(float duration, const Color3B& color);
    bool init(float duration, const Color3B& color);
    // Only duration and goal are copied; the starting colour is read when the copy starts.
    TintTo* clone() const override { return create(_duration, _to); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Color3B _from;
    Color3B _to;
};

}  // namespace cocos2d
