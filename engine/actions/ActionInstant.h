#pragma once

// An action without duration: it acts once, at its first step (or when a
// sequence reaches it).

#include "engine/actions/Action.h"

namespace cocos2d {

class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return _done; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float t) override;
    ActionInstant* clone() const override = 0;

protected:
    // The action's effect; called once per start.
    virtual void execute() = 0;

    bool _done = false;
};

}  // namespace cocos2d
